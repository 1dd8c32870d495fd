// Pauses that keep the event loop running.
#include "table/pause.h"

#include <utility>

int Pause::s_pending = 0;

Pause::~Pause() {
    Cancel();
}

void Pause::Start(int ms, std::function<void()> then) {
    if (AnyPending()) {
        then();
        return;
    }
    m_then = std::move(then);
    ++s_pending;
    StartOnce(ms);
}

void Pause::Cancel() {
    if (m_then) {
        Stop();
        m_then = nullptr;
        --s_pending;
    }
}

void Pause::Notify() {
    if (!m_then) {
        return;
    }
    // The rest may start another pause or cancel this one: take it first.
    auto then = std::move(m_then);
    m_then = nullptr;
    --s_pending;
    then();
}
