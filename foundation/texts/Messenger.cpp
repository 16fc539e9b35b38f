/*
 * Keeps a list of shared entries for each publisher key and calls the matching ones directly from
 * post. Targets are held by plain pointer, so each must be unsubscribed before it is destroyed.
 */
#include "Messenger.h"

#include <algorithm>

Messenger& Messenger::instance()
{
    static Messenger messenger;
    return messenger;
}

void Messenger::subscribe(PublisherKey key, const MessengerSubscription& subscription)
{
    m_subscriptions[key].push_back(std::make_shared<Entry>(Entry{subscription}));
}

void Messenger::unsubscribe(PublisherKey key, const MessengerSubscription& subscription)
{
    const auto list = m_subscriptions.find(key);
    if (list == m_subscriptions.end())
        return;
    auto& entries = list->second;
    const auto entry = std::find_if(entries.begin(), entries.end(),
                                    [&](const auto& e) { return e->subscription == subscription; });
    if (entry == entries.end())
        return;
    // A post in progress may still hold the entry in its copy; the mark keeps it from calling it.
    (*entry)->removed = true;
    entries.erase(entry);
    if (entries.empty())
        m_subscriptions.erase(list);
}

void Messenger::post(PublisherKey key, const MessengerMessage& message)
{
    const auto list = m_subscriptions.find(key);
    if (list == m_subscriptions.end())
        return;
    // The copy shares its entries with the list, so a removal mark set by a handler is seen here.
    // Walking the list itself would break when a handler adds an entry or removes the last one,
    // which erases the list.
    const EntryList entries = list->second;
    for (const auto& entry : entries)
        if (!entry->removed && entry->subscription.wants(message))
            entry->subscription.deliver(message, key);
}
