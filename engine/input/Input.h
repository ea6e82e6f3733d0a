#pragma once
// Pointer, touches and keys as the game reads them each frame. The window feeds it from SDL;
// headless runs feed it from an injected script. Pointer positions are screen pixels, origin
// bottom-left. The pointer also appears as touch 0 (finger id 0), as on the phone.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"

namespace engine {

enum class KeyCode {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Return,
    Escape,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    F1,
    F2,
    F3,
    F4,
};

// "Q", "Space", "Escape" ... -> key; KeyCode::None when unknown.
KeyCode KeyFromName(const std::string& name);
// The name KeyFromName takes; "" for KeyCode::None.
std::string KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{0, 0};       // screen pixels
    Vector2 deltaPosition{0, 0};  // pixels since last frame
    TouchPhase phase = TouchPhase::Began;
};

// One thing fed to Input (by the window, a script, the bot or a test), as it was fed.
struct InputEvent {
    enum class Kind { Down, Move, Up, KeyDown, KeyUp, Text } kind = Kind::Move;
    Vector2 pos{0, 0};   // screen pixels (Down, Move, Up)
    bool hasPos = true;  // false: an Up without a position
    KeyCode key = KeyCode::None;
    std::string text;
};

class Input {
public:
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static int touchCount();
    static Touch GetTouch(int index);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Text typed this frame (UTF-8), for input fields.
    static const std::string& inputString();

    // Feeding (window events, scripts, tests). Changes take effect at the next BeginFrame.
    static void PointerDown(Vector2 px);
    static void PointerMove(Vector2 px);
    static void PointerUp(std::optional<Vector2> px = std::nullopt);
    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    static void TypeText(const std::string& utf8);

    // Frame phase 2: this frame's edges from what was fed since the last frame.
    static void BeginFrame();
    // Sees, at BeginFrame, each event fed since the last frame, in the order fed (a recording of the
    // run); events held over to a later frame are seen once, when they were fed.
    static void SetFeedObserver(std::function<void(const InputEvent&)> observer);
    static void Reset();

    // Screen centre of a named UI object, supplied by the UI event system ("click" in scripts).
    static void SetClickResolver(std::function<std::optional<Vector2>(const std::string&)> resolver);
    static std::optional<Vector2> ResolveClick(const std::string& objectName);
};

}  // namespace engine
