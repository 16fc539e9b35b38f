/*
 * Checks which handlers a Messenger calls, and in what order, for messages posted under two
 * publisher keys. Recorders subscribe their member functions and append one line per call to a
 * shared log, which each test compares whole with the expected list, so a missing, extra or
 * misplaced call fails it. The long tests are tables: each case gets a fresh messenger and an
 * emptied log. A Recorder can also carry an action that changes the messenger from inside a
 * handler, which is how changes in the middle of a post are tested.
 */
#include "foundation/texts/Messenger.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The messages carry no data because delivery is chosen by class alone. LoudPingMessage derives
// from PingMessage so that a case can show that a subscription to the base class is not called for
// it.
struct PingMessage : MessengerMessage {};
struct LoudPingMessage : PingMessage {};
struct PongMessage : MessengerMessage {};

using Log = std::vector<std::string>;

// Two publishers: only their addresses matter.
const char publisherA = 'A';
const char publisherB = 'B';
// The key is the address of a one-letter constant, so record() can cast it back and print that
// letter. A key given to a Recorder must therefore point to a char.
const PublisherKey A = &publisherA;
const PublisherKey B = &publisherB;

// Writes "<name>.<handler>@<publisher>" for each call, then runs its action once.
class Recorder {
public:
    Recorder(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}

    void onPing(const PingMessage&, PublisherKey key) { record("ping", key); }
    void onPingAgain(const PingMessage&, PublisherKey key) { record("again", key); }
    void onLoud(const LoudPingMessage&, PublisherKey key) { record("loud", key); }
    void onPong(const PongMessage&, PublisherKey key) { record("pong", key); }

    // Empty unless a test sets it. It runs inside the next handler call of this recorder, while
    // the messenger is still delivering.
    std::function<void()> action;

private:
    void record(const char* handler, PublisherKey key)
    {
        // "first", "ping" and key A give "first.ping@A". The line is logged before the action
        // runs, so calls caused by the action appear after it.
        m_log.push_back(m_name + "." + handler + "@" + *static_cast<const char*>(key));
        // The action is taken out of the member before it runs, so a nested or later call to this
        // recorder finds it empty and cannot repeat it. The local copy also keeps the function
        // alive while it executes.
        if (auto run = std::exchange(action, nullptr))
            run();
    }

    std::string m_name;
    Log& m_log;
};

enum class Handler { PING, AGAIN, LOUD, PONG };
enum class Kind { PING, LOUD, PONG };

// Builds a new subscription on each call. Unsubscribing with such a second object works only
// because the messenger matches by content and not by identity.
MessengerSubscription subscription(Recorder& recorder, Handler handler)
{
    switch (handler) {
    case Handler::PING: return MessengerSubscription(&recorder, &Recorder::onPing);
    case Handler::AGAIN: return MessengerSubscription(&recorder, &Recorder::onPingAgain);
    case Handler::LOUD: return MessengerSubscription(&recorder, &Recorder::onLoud);
    default: return MessengerSubscription(&recorder, &Recorder::onPong);
    }
}

// Each branch passes a temporary of the concrete class, so a LOUD post reaches the messenger as
// LoudPingMessage and not as its base.
void post(Messenger& messenger, PublisherKey key, Kind kind)
{
    switch (kind) {
    case Kind::PING: return messenger.post(key, PingMessage());
    case Kind::LOUD: return messenger.post(key, LoudPingMessage());
    case Kind::PONG: return messenger.post(key, PongMessage());
    }
}

class MessengerTest : public ::testing::Test {
protected:
    // Declared before the recorders because they keep a reference to it. Members are destroyed in
    // reverse order, so the messenger goes first and the log last.
    Log log;
    Recorder first{"first", log};
    Recorder second{"second", log};
    Messenger messenger;
};

} // namespace

TEST_F(MessengerTest, DeliversByPublisherAndExactClassInSubscriptionOrder)
{
    // One table row of a scenario. SUBSCRIBE and UNSUBSCRIBE use recorder and handler, POST uses
    // kind, and the fields a step does not use are left at 0 or {}.
    struct Step {
        enum { SUBSCRIBE, UNSUBSCRIBE, POST } what;
        PublisherKey key;
        int recorder; // 1 or 2
        Handler handler;
        Kind kind;
    };
    using S = Step;
    struct Case {
        const char* description;
        std::vector<Step> steps;
        Log expected;
    };
    // In the case of equal subscriptions, the first post logs two calls, one unsubscribe takes one
    // away and the second post logs one, three in all. In the matching case, the three
    // unsubscribes differ from the subscription in target, handler and publisher in turn, so none
    // may remove it.
    const Case cases[] = {
        {"nobody subscribed", {{S::POST, A, 0, {}, Kind::PING}}, {}},
        {"only the publisher's subscribers",
         {{S::SUBSCRIBE, A, 1, Handler::PING, {}}, {S::SUBSCRIBE, B, 2, Handler::PING, {}},
          {S::POST, A, 0, {}, Kind::PING}, {S::POST, B, 0, {}, Kind::PING}},
         {"first.ping@A", "second.ping@B"}},
        {"only the message's class",
         {{S::SUBSCRIBE, A, 1, Handler::PING, {}}, {S::SUBSCRIBE, A, 2, Handler::PONG, {}},
          {S::POST, A, 0, {}, Kind::PONG}},
         {"second.pong@A"}},
        {"a base class subscription misses a derived message",
         {{S::SUBSCRIBE, A, 1, Handler::PING, {}}, {S::SUBSCRIBE, A, 2, Handler::LOUD, {}},
          {S::POST, A, 0, {}, Kind::LOUD}},
         {"second.loud@A"}},
        {"subscription order, two handlers of one target",
         {{S::SUBSCRIBE, A, 2, Handler::PING, {}}, {S::SUBSCRIBE, A, 1, Handler::AGAIN, {}},
          {S::SUBSCRIBE, A, 1, Handler::PING, {}}, {S::POST, A, 0, {}, Kind::PING}},
         {"second.ping@A", "first.again@A", "first.ping@A"}},
        {"the same subscription twice is called twice, one unsubscribe removes one",
         {{S::SUBSCRIBE, A, 1, Handler::PING, {}}, {S::SUBSCRIBE, A, 1, Handler::PING, {}},
          {S::POST, A, 0, {}, Kind::PING}, {S::UNSUBSCRIBE, A, 1, Handler::PING, {}},
          {S::POST, A, 0, {}, Kind::PING}},
         {"first.ping@A", "first.ping@A", "first.ping@A"}},
        {"unsubscribe matches class, target and handler",
         {{S::SUBSCRIBE, A, 1, Handler::PING, {}}, {S::UNSUBSCRIBE, A, 2, Handler::PING, {}},
          {S::UNSUBSCRIBE, A, 1, Handler::AGAIN, {}}, {S::UNSUBSCRIBE, B, 1, Handler::PING, {}},
          {S::POST, A, 0, {}, Kind::PING}},
         {"first.ping@A"}},
        {"the last unsubscribe, then a new subscribe",
         {{S::SUBSCRIBE, A, 1, Handler::PING, {}}, {S::UNSUBSCRIBE, A, 1, Handler::PING, {}},
          {S::POST, A, 0, {}, Kind::PING}, {S::UNSUBSCRIBE, A, 1, Handler::PING, {}},
          {S::SUBSCRIBE, A, 2, Handler::PING, {}}, {S::POST, A, 0, {}, Kind::PING}},
         {"second.ping@A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Messenger fresh;
        // The log belongs to the fixture and would otherwise carry the previous case's calls into
        // this comparison.
        log.clear();
        for (const auto& step : c.steps) {
            // Post steps hold 0 here and so get first, which they don't use.
            Recorder& recorder = step.recorder == 2 ? second : first;
            if (step.what == S::SUBSCRIBE)
                fresh.subscribe(step.key, subscription(recorder, step.handler));
            else if (step.what == S::UNSUBSCRIBE)
                fresh.unsubscribe(step.key, subscription(recorder, step.handler));
            else
                post(fresh, step.key, step.kind);
        }
        EXPECT_EQ(log, c.expected);
    }
}

// The change is made while first is being called. The rest of that post shows its immediate
// effect, and a second post shows what lasts.
TEST_F(MessengerTest, ChangesDuringAPost)
{
    struct Case {
        const char* description;
        // Run by the first handler during the first post.
        std::function<void(Messenger&, Recorder& first, Recorder& second)> duringPost;
        Log expected; // of two posts under A
    };
    // For the added subscriber, the first post logs only first and second, and the second post
    // logs those two and then first.again. For the handler removing itself, second is still called
    // in the same post, so nobody is skipped when the list shrinks.
    const Case cases[] = {
        {"a later subscriber removed is not called any more",
         [](Messenger& m, Recorder&, Recorder& s) { m.unsubscribe(A, subscription(s, Handler::PING)); },
         {"first.ping@A", "first.ping@A"}},
        {"a handler removing itself is not called again",
         [](Messenger& m, Recorder& f, Recorder&) { m.unsubscribe(A, subscription(f, Handler::PING)); },
         {"first.ping@A", "second.ping@A", "second.ping@A"}},
        {"a subscriber added is first called by the next post",
         [](Messenger& m, Recorder& f, Recorder&) { m.subscribe(A, subscription(f, Handler::AGAIN)); },
         {"first.ping@A", "second.ping@A", "first.ping@A", "second.ping@A", "first.again@A"}},
        {"a post from a handler is delivered before the outer post goes on",
         [](Messenger& m, Recorder&, Recorder&) { m.post(B, PongMessage()); },
         {"first.ping@A", "second.pong@B", "second.ping@A", "first.ping@A", "second.ping@A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Messenger fresh;
        log.clear();
        fresh.subscribe(A, subscription(first, Handler::PING));
        fresh.subscribe(A, subscription(second, Handler::PING));
        fresh.subscribe(B, subscription(second, Handler::PONG));
        // The lambda refers to locals of this iteration. That works because first is called in the
        // first post below, which uses the action up before they go out of scope.
        first.action = [&] { c.duringPost(fresh, first, second); };
        fresh.post(A, PingMessage());
        fresh.post(A, PingMessage());
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(MessengerTest, RemovingOneOfTwoEqualSubscriptionsDuringAPostLeavesOneCall)
{
    messenger.subscribe(A, subscription(first, Handler::PING));
    messenger.subscribe(A, subscription(second, Handler::PING));
    messenger.subscribe(A, subscription(second, Handler::PING));
    // Both equal entries are still waiting when one is removed, so exactly one call to second must
    // remain, not two and not none.
    first.action = [&] { messenger.unsubscribe(A, subscription(second, Handler::PING)); };
    messenger.post(A, PingMessage());
    EXPECT_EQ(log, (Log{"first.ping@A", "second.ping@A"}));
}

TEST_F(MessengerTest, AnObjectDestroyedDuringAPostIsNotCalled)
{
    // Subscribes in its constructor and unsubscribes in its destructor, as subscribers do.
    struct Subscriber {
        Subscriber(Messenger& messenger, Log& log) : messenger(messenger), recorder("doomed", log)
        {
            messenger.subscribe(A, MessengerSubscription(&recorder, &Recorder::onPing));
        }
        // The destructor body runs before the members are destroyed, so the recorder still exists
        // when its subscription is taken off.
        ~Subscriber() { messenger.unsubscribe(A, MessengerSubscription(&recorder, &Recorder::onPing)); }
        Messenger& messenger;
        Recorder recorder;
    };
    messenger.subscribe(A, subscription(first, Handler::PING));
    auto doomed = std::make_unique<Subscriber>(messenger, log);
    // The doomed object subscribed after first, so its call is still pending when it is destroyed.
    // Calling it anyway would use freed memory.
    first.action = [&] { doomed.reset(); };
    messenger.post(A, PingMessage());
    EXPECT_EQ(log, (Log{"first.ping@A"}));
}

// What one part of the program subscribes to on the program's messenger, another part's post
// there reaches, until it is taken off again.
TEST(MessengerInstanceTest, IsOneHub)
{
    Log log;
    Recorder listener("listener", log);
    Messenger::instance().subscribe(A, subscription(listener, Handler::PING));
    post(Messenger::instance(), A, Kind::PING);
    // The shared messenger outlives this test but listener does not, so the subscription must be
    // gone before the function returns. The post that follows shows that it is.
    Messenger::instance().unsubscribe(A, subscription(listener, Handler::PING));
    post(Messenger::instance(), A, Kind::PING);
    EXPECT_EQ(log, Log{"listener.ping@A"});
}
