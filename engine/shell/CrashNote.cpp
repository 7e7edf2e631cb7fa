/*
 * Keeps a ready-made note in fixed buffers and prints it as one line on stderr if the process dies
 * while armed. Ordinary code fills the buffers beforehand: arm() sets the prefix and context and
 * installs the hooks, and notePlace() updates the step and screen as play goes on. The signal
 * handler or sanitizer callback then only strings the pieces together. g_armed is the switch they
 * share: arm() sets it last, and it is cleared before the note is printed, so a second crash
 * during the printing adds no further line.
 */
#include "shell/CrashNote.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

#include "base/AppDescription.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define ENGINE_CRASH_NOTE_SANITIZER 1
#endif

namespace engine {

namespace {

// Written before the crash, read in the handler: fixed buffers, no allocation there.
char g_context[512];
char g_prefix[80];  // "NAME: monkey: ", as the log starts its lines
char g_screen[160];
volatile sig_atomic_t g_armed = 0;
volatile long long g_step = 0;

const int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void put(const char* text) {
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

// The printf family is not async-signal-safe, so the digits are made by hand, lowest first,
// filling the buffer backwards from its end: 305 stores '5', then '0', then '3'.
void putNumber(long long n) {
    char digits[24];
    int at = static_cast<int>(sizeof digits) - 1;
    digits[at] = '\0';
    const bool negative = n < 0;
    // Negating as unsigned also works for the lowest long long, whose positive value does not fit
    // the signed type.
    unsigned long long u =
        negative ? 0ull - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
    do {
        digits[--at] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u > 0 && at > 1);
    // The loop stops at index 1 at the latest, which keeps index 0 free for the sign.
    if (negative) digits[--at] = '-';
    put(digits + at);
}

void say(const char* what) {
    put(g_prefix);
    put(what);
    put(" at step ");
    putNumber(g_step);
    put(" on ");
    put(g_screen);
    put("; ");
    put(g_context);
    put("\n");
}

#if !defined(ENGINE_CRASH_NOTE_SANITIZER)
void onSignal(int signal) {
    if (g_armed) {
        g_armed = 0;
        const char* name = signal == SIGSEGV  ? "crashed (SIGSEGV)"
                           : signal == SIGBUS ? "crashed (SIGBUS)"
                           : signal == SIGFPE ? "crashed (SIGFPE)"
                           : signal == SIGILL ? "crashed (SIGILL)"
                                              : "crashed (SIGABRT)";
        say(name);
    }
    // The default action again, and the signal raised once more on return: the process ends
    // as the crash would have ended it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}
#else
void onSanitizerDeath() {
    if (!g_armed) return;
    g_armed = 0;
    say("stopped by a sanitizer report");
}
#endif

}  // namespace

void CrashNote::arm(const std::string& context) {
    const std::string prefix = AppDescription::current().name + ": monkey: ";
    std::strncpy(g_prefix, prefix.c_str(), sizeof g_prefix - 1);
    g_prefix[sizeof g_prefix - 1] = '\0';
    std::strncpy(g_context, context.c_str(), sizeof g_context - 1);
    g_context[sizeof g_context - 1] = '\0';
    std::strncpy(g_screen, "the start", sizeof g_screen - 1);
    g_step = 0;
#if defined(ENGINE_CRASH_NOTE_SANITIZER)
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    for (int signal : kSignals) {
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        sigaction(signal, &action, nullptr);
    }
#endif
    g_armed = 1;
}

void CrashNote::disarm() {
    // Without an earlier arm() the signal settings are left as they are.
    if (!g_armed) return;
    g_armed = 0;
#if defined(ENGINE_CRASH_NOTE_SANITIZER)
    __sanitizer_set_death_callback(nullptr);
#else
    for (int signal : kSignals) ::signal(signal, SIG_DFL);
#endif
}

void CrashNote::notePlace(long long step, const std::string& screen) {
    g_step = step;
    // Compares only as many characters as the buffer keeps, so a name longer than 159 characters
    // still matches its shortened copy.
    if (std::strncmp(g_screen, screen.c_str(), sizeof g_screen - 1) == 0) return;
    std::strncpy(g_screen, screen.c_str(), sizeof g_screen - 1);
    g_screen[sizeof g_screen - 1] = '\0';
}

}  // namespace engine
