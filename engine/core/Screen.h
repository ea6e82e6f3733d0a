#pragma once
// Size of the game's screen in pixels (the window, or the headless frame).

namespace engine {

class Screen {
public:
    static int width() { return s_width; }
    static int height() { return s_height; }
    static void SetSize(int w, int h) {
        s_width = w;
        s_height = h;
    }

private:
    static inline int s_width = 540;
    static inline int s_height = 960;
};

}  // namespace engine
