#pragma once

#include <memory>

namespace talqo {

// An owner's token for the work it hands to callbacks: a callback holding
// the weak side finds the owner while it lives and nothing once it is gone.
// Checked and destroyed on the main loop only, so a found owner stays alive
// for the rest of that main-loop turn.
template <class T> class SelfToken {
public:
    class Weak {
    public:
        Weak() = default;
        // The owner, or null once it has gone.
        T* get() const
        {
            const std::shared_ptr<T*> owner = m_token.lock();
            return owner ? *owner : nullptr;
        }

    private:
        friend class SelfToken;
        explicit Weak(std::weak_ptr<T*> token)
            : m_token(std::move(token))
        {
        }
        std::weak_ptr<T*> m_token;
    };

    explicit SelfToken(T* owner)
        : m_token(std::make_shared<T*>(owner))
    {
    }
    SelfToken(const SelfToken&) = delete;
    SelfToken& operator=(const SelfToken&) = delete;

    Weak weak() const { return Weak(m_token); }
    // Ends the owner's answers before its destructor runs.
    void reset() { m_token.reset(); }

private:
    std::shared_ptr<T*> m_token;
};

} // namespace talqo
