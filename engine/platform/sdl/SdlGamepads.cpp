/*
 * Carries controller input from SDL's event queue into PadButton and PadAxis events on a caller's
 * deque. start() must succeed first; from then on translate() opens and closes pads as SDL
 * announces them, and m_open, keyed by instance id, decides whose input counts. A caller with its
 * own SDL loop hands events to translate(), while pump() fetches them for one without. Virtual
 * input only sets the state of an SDL joystick, so its events come back through that same queue.
 */
#include "platform/sdl/SdlGamepads.h"

#include <sys/stat.h>

#include "base/AppDescription.h"
#include "base/Log.h"

namespace engine {

namespace {

// Read in both directions: translate() looks up the SDL side, virtualButton() the pad side. A
// controller button without a row here gives no event, though translate() still claims it.
struct ButtonPair {
    SDL_GameControllerButton sdl;
    PadButton pad;
};
const ButtonPair kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DpadDown},
};

// The same two-way use for axes; the right stick and the left trigger have no row, so their motion
// is swallowed.
struct AxisPair {
    SDL_GameControllerAxis sdl;
    PadAxis pad;
};
const AxisPair kAxes[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, PadAxis::LeftX},
    {SDL_CONTROLLER_AXIS_LEFTY, PadAxis::LeftY},
    {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, PadAxis::RightTrigger},
};

// False for an empty path or a directory too, so start() passes over an absent mapping file
// without a warning.
bool fileExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    stop();
}

bool SdlGamepads::start(bool virtualOnly, const std::string& mappingFile) {
    // SDL counts subsystem starts, so an earlier start is given back first; each successful start
    // then has one matching quit.
    stop();
    m_virtualOnly = virtualOnly;
    // SDL's own window shares input only while it has the focus; a virtual pad has no window.
    if (virtualOnly) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        Log::warnOnce("pads", "game controllers are not available: %s", SDL_GetError());
        return false;
    }
    m_started = true;
    // Mappings only add to SDL's own, so a file that fails to load costs a warning and the start
    // goes on.
    if (fileExists(mappingFile) && SDL_GameControllerAddMappingsFromFile(mappingFile.c_str()) < 0)
        Log::warn("controller mappings in %s could not be read: %s", mappingFile.c_str(), SDL_GetError());
    // SDL announces the pads present at its start before the file's mappings are in, so a pad
    // only the file maps would never be announced: every one plugged in now is opened here.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
    return true;
}

void SdlGamepads::stop() {
    // Controllers are closed while the subsystem still runs. m_virtual belongs to one of them, so
    // it is dropped together with them.
    for (auto& open : m_open) SDL_GameControllerClose(open.second);
    m_open.clear();
    m_virtual = nullptr;
    if (m_virtualDevice >= 0) {
        // The device index of a virtual joystick can shift when others go; find it again.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
    }
    m_virtualDevice = -1;
    // The flag keeps a second stop(), such as the destructor's, from giving back a start that is
    // not ours.
    if (m_started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    m_started = false;
}

// Device indices shift as pads come and go, while the instance id stays with a pad and is what its
// later events carry, hence the key of m_open.
void SdlGamepads::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (m_virtualOnly && !SDL_JoystickIsVirtual(deviceIndex)) return;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad opened by start() is also announced by SDL. Opening it twice would raise SDL's
    // reference count, and the one close on removal would not free it.
    if (m_open.count(id)) return;
    if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) m_open[id] = controller;
}

// Queues 13 events, up for 10 buttons and 0 for 3 axes, whatever was held, since no held state is
// kept here.
void SdlGamepads::releaseAll(std::deque<PlatformEvent>& out) {
    // A pad pulled out with a button down must not leave the tank driving.
    for (const ButtonPair& b : kButtons) {
        PlatformEvent e;
        e.type = PlatformEventType::PadButton;
        e.code = static_cast<int>(b.pad);
        e.down = false;
        out.push_back(e);
    }
    for (const AxisPair& a : kAxes) {
        PlatformEvent e;
        e.type = PlatformEventType::PadAxis;
        e.code = static_cast<int>(a.pad);
        e.value = 0;
        out.push_back(e);
    }
}

bool SdlGamepads::translate(const SDL_Event& event, std::deque<PlatformEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added pad SDL puts the device index in `which`; for a removed one, as below,
            // the instance id.
            if (m_started) open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto found = m_open.find(event.cdevice.which);
            if (found == m_open.end()) return true;
            // Compared before the close, which ends the joystick pointer's life. With m_virtual
            // null, the next virtual input attaches a new pad.
            if (m_virtual && SDL_GameControllerGetJoystick(found->second) == m_virtual) m_virtual = nullptr;
            SDL_GameControllerClose(found->second);
            m_open.erase(found);
            releaseAll(out);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // Input from a pad that was not opened, such as a real one in a virtualOnly run, is
            // claimed but yields nothing.
            if (!m_open.count(event.cbutton.which)) return true;
            for (const ButtonPair& b : kButtons) {
                if (b.sdl != event.cbutton.button) continue;
                PlatformEvent e;
                e.type = PlatformEventType::PadButton;
                e.code = static_cast<int>(b.pad);
                e.down = event.type == SDL_CONTROLLERBUTTONDOWN;
                out.push_back(e);
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!m_open.count(event.caxis.which)) return true;
            for (const AxisPair& a : kAxes) {
                if (a.sdl != event.caxis.axis) continue;
                PlatformEvent e;
                e.type = PlatformEventType::PadAxis;
                e.code = static_cast<int>(a.pad);
                // SDL's raw value, with no dead zone applied: -32768 to 32767 for a stick, 0 to
                // 32767 for a trigger.
                e.value = event.caxis.value;
                out.push_back(e);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            // SDL sends raw joystick events beside the controller ones. They are numbered just
            // below them and are claimed here, so the same input is not handled twice.
            return event.type >= SDL_JOYAXISMOTION && event.type < SDL_CONTROLLERAXISMOTION;
    }
}

void SdlGamepads::pump(std::deque<PlatformEvent>& out) {
    if (!m_started) return;
    // SDL_PeepEvents only reads the queue, so devices have to be polled first. Events outside the
    // requested range stay queued. With 70 waiting, the loop takes 32, 32 and 6, then gets 0 and
    // ends.
    SDL_PumpEvents();
    SDL_Event events[32];
    int n = 0;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED)) >
           0) {
        for (int i = 0; i < n; ++i) translate(events[i], out);
    }
}

// Makes the virtual pad at its first use and returns at once afterwards; `error` is written only
// on failure.
bool SdlGamepads::attachVirtual(std::string& error) {
    if (m_virtual) return true;
    if (!m_started) {
        error = "game controllers are not available";
        return false;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // One joystick button and axis per controller button and axis, in SDL's order: SDL then
    // maps them one to one.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // Named after the program's title; kept for the whole run, in case SDL holds the pointer.
    const AppDescription& app = AppDescription::current();
    static const std::string padName = (app.title.empty() ? app.name : app.title) + " virtual pad";
    desc.name = padName.c_str();
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
        error = std::string("SDL cannot make a virtual controller: ") + SDL_GetError();
        return false;
    }
    m_virtualDevice = device;
    // Opened here rather than at SDL's announcement, so that input can be set right away; the
    // announcement then finds the id in m_open and does nothing.
    open(device);
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
    auto found = m_open.find(id);
    if (found == m_open.end()) {
        error = std::string("SDL does not map the virtual controller: ") + SDL_GetError();
        return false;
    }
    m_virtual = SDL_GameControllerGetJoystick(found->second);
    return m_virtual != nullptr;
}

bool SdlGamepads::virtualButton(PadButton button, bool down, std::string& error) {
    if (!attachVirtual(error)) return false;
    for (const ButtonPair& b : kButtons) {
        // The SDL button number serves as the joystick's button index because attachVirtual()
        // declares the buttons in that order.
        if (b.pad == button) SDL_JoystickSetVirtualButton(m_virtual, b.sdl, down ? 1 : 0);
    }
    // Setting a button only stores its state; the update makes SDL compare it with the last one
    // and queue an event for a change.
    SDL_JoystickUpdate();
    return true;
}

bool SdlGamepads::virtualAxis(PadAxis axis, int value, std::string& error) {
    if (!attachVirtual(error)) return false;
    for (const AxisPair& a : kAxes) {
        // `value` has to lie within -32768 to 32767, as the cast does not clamp it.
        if (a.pad == axis) SDL_JoystickSetVirtualAxis(m_virtual, a.sdl, static_cast<Sint16>(value));
    }
    SDL_JoystickUpdate();
    return true;
}

}  // namespace engine
