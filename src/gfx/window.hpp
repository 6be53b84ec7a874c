#pragma once

#include "event.hpp"
#include "event_translation.hpp"
#include "input.hpp"
#include "video_mode.hpp"
#include "window_settings.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>

#include <deque>
#include <memory>
#include <string>

namespace kiv::gfx {

// The window size that reaches the window system for a requested one: each
// side at least 1 and at most the screen's side and the largest texture.
sf::Vector2u ClampWindowSize(unsigned int width, unsigned int height);

// A top-level window. It owns the 2.5 window, which exists from a successful
// creation until Close. Events, input state and frame timing are kept here
// with the 1.x rules.
class Window {
public:
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Close();
    // Shows the frame; with a frame-rate limit it first waits until
    // 1/limit seconds have passed since the previous frame.
    void Display();
    void EnableKeyRepeat(bool enabled);
    // Pops the next event into event, taking the window system's pending
    // events first when none is queued (at most once a millisecond after a
    // poll that found nothing); false (event untouched) when there is none.
    bool GetEvent(Event& event);
    // Seconds between the last two Display calls; 0 before the first.
    float GetFrameTime() const { return frame_time_; }
    unsigned int GetWidth() const;
    unsigned int GetHeight() const;
    // The depth and stencil bits actually obtained.
    const WindowSettings& GetSettings() const { return settings_; }
    bool IsOpened() const;
    // True when the window is open.
    bool SetActive(bool active) const;
    // The MouseMoved event this causes is not queued (the input state sees it).
    void SetCursorPosition(unsigned int left, unsigned int top);
    // 0: no limit.
    void SetFramerateLimit(unsigned int limit) { framerate_limit_ = limit; }
    // Without pixels nothing changes; pixels are width * height RGBA bytes.
    void SetIcon(unsigned int width, unsigned int height, const unsigned char* pixels);
    void SetJoystickThreshold(float threshold);
    void SetPosition(int left, int top);
    void SetSize(unsigned int width, unsigned int height);
    void Show(bool visible);
    void ShowMouseCursor(bool visible);
    void UseVerticalSync(bool enabled);
    const Input& GetInput() const { return input_; }

    // Makes the window anew in place, closing the one it had: the input
    // state and the events not yet taken are kept.
    void Create(const VideoMode& mode, const std::string& title, unsigned long style,
                const WindowSettings& settings);

protected:
    Window() = default;
    // Called before the picture is shown and before the window goes away,
    // and once a window was made.
    virtual void OnFlush() {}
    virtual void OnClosed() {}
    virtual void OnCreated() {}

    std::unique_ptr<sf::RenderWindow> window_;
    WindowSettings settings_;

private:
    Input input_;
    EventTranslator translator_;
    std::deque<Event> events_;
    sf::Clock clock_;
    // Time since the last poll of the window system, and whether it found
    // nothing (see GetEvent).
    sf::Clock poll_clock_;
    bool last_poll_empty_ = false;
    float frame_time_ = 0;
    unsigned int framerate_limit_ = 0;
    // Where SetCursorPosition put the pointer, until its MouseMoved came.
    bool cursor_set_ = false;
    int cursor_x_ = 0;
    int cursor_y_ = 0;
};

} // namespace kiv::gfx
