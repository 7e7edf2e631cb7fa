/*
 * Keeps two lists of kinds: one waiting to be taken, one remembering what was posted.
 */
#include "base/PlayerNotices.h"

#include <algorithm>

namespace engine {

PlayerNotices& PlayerNotices::instance() {
    static PlayerNotices notices;
    return notices;
}

void PlayerNotices::post(Kind kind) {
    if (std::find(m_posted.begin(), m_posted.end(), kind) != m_posted.end()) return;
    m_posted.push_back(kind);
    m_pending.push_back(kind);
}

bool PlayerNotices::take(Kind& out) {
    if (m_pending.empty()) return false;
    out = m_pending.front();
    // m_posted still holds the kind, so posting it again after this does nothing.
    m_pending.erase(m_pending.begin());
    return true;
}

void PlayerNotices::clear() {
    m_pending.clear();
    m_posted.clear();
}

}  // namespace engine
