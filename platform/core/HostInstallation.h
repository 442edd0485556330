#pragma once
// CHostInstallation: one object implementing several hosts (a frame, the
// application, the workspace's adapter, a test's double) installed as each
// of them while the installation lives; each setter's previous host is put
// back when it goes. Setters has the shape Host* SetXHost(Host*).

#include <cstddef>
#include <tuple>
#include <utility>

template <auto... Setters>
class CHostInstallation {
public:
    template <class Implementation>
    explicit CHostInstallation(Implementation* implementation) : m_previous{Setters(implementation)...}
    {
    }
    // Every host emptied (its default answers) while this lives.
    explicit CHostInstallation(std::nullptr_t) : m_previous{Setters(nullptr)...} {}
    ~CHostInstallation()
    {
        if (!m_kept)
            Restore(std::index_sequence_for<decltype(Setters)...>{});
    }
    // The hosts stay as they are when this goes (another took their place).
    void Keep() { m_kept = true; }
    CHostInstallation(const CHostInstallation&) = delete;
    CHostInstallation& operator=(const CHostInstallation&) = delete;

private:
    template <std::size_t... I>
    void Restore(std::index_sequence<I...>)
    {
        (Setters(std::get<I>(m_previous)), ...);
    }
    std::tuple<decltype(Setters(nullptr))...> m_previous;
    bool m_kept = false;
};
