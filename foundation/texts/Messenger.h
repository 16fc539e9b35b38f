#pragma once

// Typed messages within the client: a publisher posts a message under its own key, and every
// subscription of that key for exactly the message's class has its handler called, in
// subscription order, before the post returns.

#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

// The base of every message; a message is told apart by its dynamic class.
class MessengerMessage {
public:
    virtual ~MessengerMessage() = default;
};

// The address of the publishing object, used only as an opaque key.
using PublisherKey = const void*;

// A target's member function for one message class: the class is that of the handler's
// parameter. Equal when the class, the target and the member function are the same.
class MessengerSubscription {
public:
    template <class Target, class Message>
    MessengerSubscription(Target* target, void (Target::*handler)(const Message&, PublisherKey))
        : m_messageClass(&typeid(Message))
        , m_handler(std::make_shared<MemberHandler<Target, Message>>(target, handler))
    {
        static_assert(std::is_base_of_v<MessengerMessage, Message>);
    }

    bool operator==(const MessengerSubscription& other) const
    {
        return *m_messageClass == *other.m_messageClass && m_handler->equals(*other.m_handler);
    }

    // True when the message's dynamic class is exactly the subscribed one.
    bool wants(const MessengerMessage& message) const { return typeid(message) == *m_messageClass; }
    // Calls the handler; the message must be one that the subscription wants.
    void deliver(const MessengerMessage& message, PublisherKey key) const { m_handler->call(message, key); }

private:
    struct Handler {
        virtual ~Handler() = default;
        virtual bool equals(const Handler& other) const = 0;
        virtual void call(const MessengerMessage& message, PublisherKey key) const = 0;
    };

    template <class Target, class Message>
    struct MemberHandler final : Handler {
        using Function = void (Target::*)(const Message&, PublisherKey);
        MemberHandler(Target* target, Function function) : m_target(target), m_function(function) {}

        bool equals(const Handler& other) const override
        {
            const auto* same = dynamic_cast<const MemberHandler*>(&other);
            return same && same->m_target == m_target && same->m_function == m_function;
        }
        void call(const MessengerMessage& message, PublisherKey key) const override
        {
            (m_target->*m_function)(static_cast<const Message&>(message), key);
        }

        Target* m_target;
        Function m_function;
    };

    const std::type_info* m_messageClass;
    std::shared_ptr<const Handler> m_handler;
};

// The one hub of the client's messages; it holds subscriptions, never messages.
class Messenger {
public:
    // The program's messenger, created empty on first use.
    static Messenger& instance();

    // Appends the subscription to the key's list (an equal one already there stays too).
    void subscribe(PublisherKey key, const MessengerSubscription& subscription);
    // Removes the first entry of the key's list equal to the subscription, if any.
    void unsubscribe(PublisherKey key, const MessengerSubscription& subscription);
    // Calls every subscription of the key that wants the message, in subscription order. Handlers
    // may post, subscribe and unsubscribe: one added during the post is first called by the next
    // post, one removed during the post is not called by it any more.
    void post(PublisherKey key, const MessengerMessage& message);

private:
    struct Entry {
        MessengerSubscription subscription;
        bool removed = false;
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    // Present only while its list is not empty.
    std::map<PublisherKey, EntryList> m_subscriptions;
};
