#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Ends a connection when it is destroyed, whichever of the signal and the
// listener goes first; for a listener that may not outlive the signal.
class Connection
{
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : m_disconnect(std::move(disconnect)) {}
    Connection(Connection&& other) noexcept : m_disconnect(std::exchange(other.m_disconnect, nullptr)) {}
    Connection& operator=(Connection&& other) noexcept
    {
        if (this != &other) {
            disconnect();
            m_disconnect = std::exchange(other.m_disconnect, nullptr);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { disconnect(); }

    void disconnect()
    {
        if (m_disconnect)
            std::exchange(m_disconnect, nullptr)();
    }

private:
    std::function<void()> m_disconnect;
};

// A change notification the front ends listen to: every connected function
// is called, in the order connected, each time it is emitted.
template <typename... Args>
class Signal
{
public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    // A signal belongs to its object; listeners are not copied with it.
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // For a listener that lives as long as the signal's object.
    void connect(Slot slot) { add(std::move(slot)); }
    // For any other listener: the connection ends with the returned object.
    [[nodiscard]] Connection scopedConnect(Slot slot)
    {
        const int id = add(std::move(slot));
        std::weak_ptr<Slots> state = m_slots;
        return Connection([state, id] {
            if (auto alive = state.lock())
                alive->remove(id);
        });
    }
    bool isConnected() const
    {
        for (const auto& entry : m_slots->entries)
            if (entry.slot)
                return true;
        return false;
    }
    void operator()(Args... args)
    {
        Slots& s = *m_slots;
        ++s.emitting;
        // By index: a listener may connect another while it is called.
        for (std::size_t i = 0; i < s.entries.size(); ++i)
            if (s.entries[i].slot)
                s.entries[i].slot(args...);
        if (--s.emitting == 0)
            s.compact();
    }

private:
    struct Entry
    {
        int id;
        Slot slot;
    };
    struct Slots
    {
        std::vector<Entry> entries;
        int lastId = 0;
        int emitting = 0;
        void remove(int id)
        {
            for (auto& entry : entries)
                if (entry.id == id)
                    entry.slot = nullptr; // dropped after any emission in progress
            if (emitting == 0)
                compact();
        }
        void compact()
        {
            for (std::size_t i = entries.size(); i-- > 0;)
                if (!entries[i].slot)
                    entries.erase(entries.begin() + std::ptrdiff_t(i));
        }
    };
    int add(Slot slot)
    {
        m_slots->entries.push_back({++m_slots->lastId, std::move(slot)});
        return m_slots->lastId;
    }

    std::shared_ptr<Slots> m_slots = std::make_shared<Slots>();
};
