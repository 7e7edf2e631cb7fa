#pragma once
// What the engine tells the player about the session itself, beside the line it writes to
// stderr: a player without a terminal must learn it too. The engine posts a kind where it finds
// the trouble; the game picks the words and shows each on screen (GameNotices). A kind is posted
// at most once a session (until clear()), so a failure that repeats is said once. Posting and
// taking happen on the main thread.

#include <vector>

namespace engine {

class PlayerNotices {
public:
    enum class Kind {
        ProfileInUse,       // another copy (or tab) saves to the profile; this one will not
        ProfileTakenOver,   // another tab took the profile over; this one saves no more
        ProfileUnreadable,  // the profile is there but cannot be read; nothing will be saved
        ProfileNotSaved,    // writing the profile failed (it will be retried)
        NoAudio,            // no sound device: the game plays silent
        AssetsMissing,      // the asset folder is missing: pictures and sounds will be too
    };

    static PlayerNotices& instance();

    void post(Kind kind);
    // The oldest notice not yet taken; false when there is none.
    bool take(Kind& out);
    bool empty() const { return m_pending.empty(); }
    // Forgets what was posted and taken (a new session).
    void clear();

private:
    std::vector<Kind> m_pending;
    std::vector<Kind> m_posted;
};

}  // namespace engine
