/*
 * Turns pointer, key and text events fed at any time into per-frame input state that game code can
 * poll. The feeding calls only append to a queue in one shared state; BeginFrame drains that
 * queue, clears last frame's edge flags and works out the new ones. The getters read the result,
 * so what they return holds still from one BeginFrame to the next. BeginFrame therefore has to run
 * once per frame, before the code that polls. One pointer is tracked, shown both as mouse button 0
 * and as a single touch.
 */
#include "engine/input/Input.h"

#include <array>
#include <map>

namespace engine {

namespace {
using Fed = InputEvent::Kind;
using FedEvent = InputEvent;

// The down and up flags are edges that last one frame, while the held flags persist until a
// release arrives.
struct State {
    std::vector<FedEvent> fed;
    size_t heldOver = 0;  // events at the front of `fed` that a frame before this one held over
    std::function<void(const InputEvent&)> observer;
    bool held = false, down = false, up = false;
    Vector2 pos{0, 0}, lastPos{0, 0};
    bool touchActive = false;
    Touch touch;
    std::array<bool, 64> keyHeld{}, keyDown{}, keyUp{};
    std::string text;
    std::function<std::optional<Vector2>(const std::string&)> resolver;
};

State& S() {
    static State s;
    return s;
}

// Folds a key code into the 64 slots of the key arrays, so indexing stays in range; codes 64 apart
// would share a slot.
size_t K(KeyCode k) {
    return static_cast<size_t>(k) % 64;
}
}  // namespace

// The table is built once, on the first call. Matching is exact and case-sensitive: "A" is found,
// "a" gives KeyCode::None. The loops rely on the letter and digit codes being consecutive.
KeyCode KeyFromName(const std::string& name) {
    static const std::map<std::string, KeyCode> names = [] {
        std::map<std::string, KeyCode> m;
        for (int i = 0; i < 26; ++i)
            m[std::string(1, static_cast<char>('A' + i))] =
                static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
        for (int i = 0; i < 10; ++i)
            m["Alpha" + std::to_string(i)] = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i);
        m["Space"] = KeyCode::Space;
        m["Return"] = KeyCode::Return;
        m["Escape"] = KeyCode::Escape;
        m["Backspace"] = KeyCode::Backspace;
        m["Tab"] = KeyCode::Tab;
        m["LeftArrow"] = KeyCode::LeftArrow;
        m["RightArrow"] = KeyCode::RightArrow;
        m["UpArrow"] = KeyCode::UpArrow;
        m["DownArrow"] = KeyCode::DownArrow;
        m["F1"] = KeyCode::F1;
        m["F2"] = KeyCode::F2;
        m["F3"] = KeyCode::F3;
        m["F4"] = KeyCode::F4;
        return m;
    }();
    auto it = names.find(name);
    return it == names.end() ? KeyCode::None : it->second;
}

// Inverse of KeyFromName, so a key added to one must be added to the other. A key without a name
// gives an empty string.
std::string KeyName(KeyCode key) {
    const int k = static_cast<int>(key);
    if (key >= KeyCode::A && key <= KeyCode::Z)
        return std::string(1, static_cast<char>('A' + k - static_cast<int>(KeyCode::A)));
    if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
        return "Alpha" + std::to_string(k - static_cast<int>(KeyCode::Alpha0));
    switch (key) {
        case KeyCode::Space:
            return "Space";
        case KeyCode::Return:
            return "Return";
        case KeyCode::Escape:
            return "Escape";
        case KeyCode::Backspace:
            return "Backspace";
        case KeyCode::Tab:
            return "Tab";
        case KeyCode::LeftArrow:
            return "LeftArrow";
        case KeyCode::RightArrow:
            return "RightArrow";
        case KeyCode::UpArrow:
            return "UpArrow";
        case KeyCode::DownArrow:
            return "DownArrow";
        case KeyCode::F1:
            return "F1";
        case KeyCode::F2:
            return "F2";
        case KeyCode::F3:
            return "F3";
        case KeyCode::F4:
            return "F4";
        default:
            return "";
    }
}

bool Input::GetMouseButtonDown(int b) {
    return b == 0 && S().down;
}
bool Input::GetMouseButton(int b) {
    return b == 0 && S().held;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && S().up;
}
Vector3 Input::mousePosition() {
    return Vector3(S().pos, 0);
}
int Input::touchCount() {
    return S().touchActive ? 1 : 0;
}
// Any index but 0, or no active touch, gives a default Touch.
Touch Input::GetTouch(int index) {
    return index == 0 && S().touchActive ? S().touch : Touch{};
}
bool Input::GetKeyDown(KeyCode k) {
    return S().keyDown[K(k)];
}
bool Input::GetKey(KeyCode k) {
    return S().keyHeld[K(k)];
}
bool Input::GetKeyUp(KeyCode k) {
    return S().keyUp[K(k)];
}
const std::string& Input::inputString() {
    return S().text;
}

static void Feed(Fed kind, Vector2 pos = Vector2(0), bool hasPos = true, KeyCode key = KeyCode::None,
                 std::string text = {}) {
    S().fed.push_back(FedEvent{kind, pos, hasPos, key, std::move(text)});
}

void Input::PointerDown(Vector2 px) {
    Feed(Fed::Down, px);
}
void Input::PointerMove(Vector2 px) {
    Feed(Fed::Move, px);
}
// Without a position, the release happens wherever the pointer last was.
void Input::PointerUp(std::optional<Vector2> px) {
    Feed(Fed::Up, px.value_or(Vector2(0)), px.has_value());
}
void Input::KeyDown(KeyCode key) {
    Feed(Fed::KeyDown, Vector2(0), false, key);
}
void Input::KeyUp(KeyCode key) {
    Feed(Fed::KeyUp, Vector2(0), false, key);
}
void Input::TypeText(const std::string& utf8) {
    Feed(Fed::Text, Vector2(0), false, KeyCode::None, utf8);
}

void Input::BeginFrame() {
    State& s = S();
    s.down = s.up = false;
    s.keyDown.fill(false);
    s.keyUp.fill(false);
    s.text.clear();
    s.lastPos = s.pos;
    // A touch that ended last frame is gone; a held one is stationary until it moves.
    if (s.touchActive && (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled))
        s.touchActive = false;
    if (s.touchActive) s.touch.phase = TouchPhase::Stationary;
    bool began = false;
    size_t heldOver = 0;

    std::vector<FedEvent> fed;
    // Taking the queue into a local leaves the shared one empty for held-over events, and for
    // anything the observer feeds while the loop runs.
    fed.swap(s.fed);
    // Starts past the held-over events, which the observer saw last frame, so it gets each event
    // once, before any is applied.
    if (s.observer)
        for (size_t i = s.heldOver; i < fed.size(); ++i)
            s.observer(fed[i]);
    for (size_t i = 0; i < fed.size(); ++i) {
        const FedEvent& e = fed[i];
        switch (e.kind) {
            case Fed::Down:
                if (s.held) break;
                if (s.up) {
                    // A release already happened this frame: the press waits for the next one.
                    s.fed.insert(s.fed.end(), fed.begin() + static_cast<long>(i), fed.end());
                    // Ends the loop while keeping the order of what is left. Down, Up, Down, Up
                    // fed in one frame gives one click now and leaves the last two events queued
                    // with heldOver 2; the next frame reports the second click. Applying them now
                    // would merge both clicks into one.
                    i = fed.size();
                    heldOver = s.fed.size();
                    break;
                }
                s.held = s.down = true;
                s.pos = e.pos;
                s.touchActive = true;
                s.touch = Touch{0, e.pos, {0, 0}, TouchPhase::Began};
                began = true;
                break;
            case Fed::Move:
                s.pos = e.pos;
                if (s.touchActive && s.touch.phase != TouchPhase::Ended) {
                    s.touch.deltaPosition = e.pos - s.touch.position;
                    s.touch.position = e.pos;
                    // A touch that starts and moves in the same frame stays Began, so its start
                    // isn't hidden by the move.
                    if (!began) s.touch.phase = TouchPhase::Moved;
                }
                break;
            case Fed::Up:
                // A release without a press is ignored and sets no up flag.
                if (!s.held) break;
                if (e.hasPos) s.pos = e.pos;
                s.held = false;
                s.up = true;
                if (s.touchActive) {
                    s.touch.position = s.pos;
                    // The touch stays active for the rest of this frame so that pollers can see it
                    // end; the next BeginFrame removes it. A tap within one frame shows only
                    // Ended, though the button's down and up are both set.
                    s.touch.phase = TouchPhase::Ended;
                }
                break;
            case Fed::KeyDown:
                // Repeated presses of a held key make no new edge. A press and release in one
                // frame set both edges and leave the key not held.
                if (!s.keyHeld[K(e.key)]) s.keyDown[K(e.key)] = true;
                s.keyHeld[K(e.key)] = true;
                break;
            case Fed::KeyUp:
                if (s.keyHeld[K(e.key)]) s.keyUp[K(e.key)] = true;
                s.keyHeld[K(e.key)] = false;
                break;
            case Fed::Text:
                s.text += e.text;
                break;
        }
    }
    s.heldOver = heldOver;
}

// Drops queued events and held buttons and keys without reporting releases. The two callbacks are
// copied out first because assigning a fresh State would erase them.
void Input::Reset() {
    auto resolver = S().resolver;
    auto observer = S().observer;
    S() = State{};
    S().resolver = std::move(resolver);
    S().observer = std::move(observer);
}

void Input::SetFeedObserver(std::function<void(const InputEvent&)> observer) {
    S().observer = std::move(observer);
}

void Input::SetClickResolver(std::function<std::optional<Vector2>(const std::string&)> resolver) {
    S().resolver = std::move(resolver);
}

// Gives no position when no resolver is set; otherwise the answer is the resolver's own.
std::optional<Vector2> Input::ResolveClick(const std::string& objectName) {
    if (!S().resolver) return std::nullopt;
    return S().resolver(objectName);
}

}  // namespace engine
