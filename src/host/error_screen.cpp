// require "kiv.errorscreen": an error that no script caught is shown in the
// program's window until the player closes it or presses Escape, so a game
// started from a file manager does not just vanish. Without the require the
// host does as before.
#include "error_screen.hpp"

#include "gfx/clock.hpp"
#include "gfx/display.hpp"
#include "gfx/event.hpp"
#include "gfx/render_window.hpp"
#include "gfx/string.hpp"
#include "gfx/unicode_text.hpp"
#include "gfx/view.hpp"

#include <lua.hpp>

#include <string>
#include <vector>

namespace kiv {

namespace {

char requested_key;

int open_error_screen(lua_State* L)
{
    lua_pushlightuserdata(L, &requested_key);
    lua_pushboolean(L, 1);
    lua_rawset(L, LUA_REGISTRYINDEX);
    return 0;
}

constexpr float kTextSize = 16;
constexpr float kMargin = 12;
const sf::Color kBackground(40, 0, 0);
const sf::Color kTitleColor(255, 200, 80);
const sf::Color kTextColor(255, 255, 255);

float text_width(const std::string& utf8)
{
    gfx::String s(gfx::UnicodeText(utf8), gfx::Font::GetDefaultFont(), kTextSize);
    return s.GetRect().GetWidth();
}

// Byte length of the UTF-8 sequence that starts with `lead`.
std::size_t sequence_length(unsigned char lead)
{
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// `text` cut into lines no wider than `width`: at spaces where it can, inside
// a word longer than a line where it must. Tabs become two spaces.
std::vector<std::string> wrap(const std::string& text, float width)
{
    std::vector<std::string> lines;
    std::string paragraph;
    auto flush_paragraph = [&]() {
        std::string line;
        std::size_t i = 0;
        while (i < paragraph.size()) {
            // The next word with the spaces in front of it.
            std::size_t end = i;
            while (end < paragraph.size() && paragraph[end] == ' ')
                ++end;
            while (end < paragraph.size() && paragraph[end] != ' ')
                end += sequence_length(static_cast<unsigned char>(paragraph[end]));
            end = std::min(end, paragraph.size());
            const std::string word = paragraph.substr(i, end - i);
            if (line.empty() || text_width(line + word) <= width) {
                line += word;
                i = end;
            } else {
                lines.push_back(line);
                line.clear();
                i += word.find_first_not_of(' ') == std::string::npos ? word.size() : word.find_first_not_of(' ');
                continue;
            }
            // A word wider than the line on its own: cut it.
            while (text_width(line) > width && line.size() > 1) {
                std::size_t cut = line.size();
                do
                    --cut;
                while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80);
                std::string head = line.substr(0, cut);
                while (text_width(head) > width && head.size() > 1) {
                    do
                        --cut;
                    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80);
                    head = line.substr(0, cut);
                }
                if (cut == 0)
                    break;
                lines.push_back(head);
                line = line.substr(cut);
            }
        }
        lines.push_back(line);
        paragraph.clear();
    };
    for (char c : text) {
        if (c == '\n')
            flush_paragraph();
        else if (c == '\t')
            paragraph += "  ";
        else if (c != '\r')
            paragraph += c;
    }
    if (!paragraph.empty())
        flush_paragraph();
    return lines;
}

// Draws `lines` (the first `title_lines` of them in the title's colour) on
// the whole window, in a view of the window as it is now, whatever view the
// script had set.
void draw(gfx::RenderWindow& window, const std::vector<std::string>& lines, std::size_t title_lines)
{
    const float width = static_cast<float>(window.GetWidth());
    const float height = static_cast<float>(window.GetHeight());
    gfx::View view(gfx::FloatRect(0, 0, width, height));
    window.SetView(view);
    window.Clear(kBackground);
    const float line_height = kTextSize * 1.25f;
    float y = kMargin;
    for (std::size_t i = 0; i < lines.size() && y < height; ++i, y += line_height) {
        gfx::String s(gfx::UnicodeText(lines[i]), gfx::Font::GetDefaultFont(), kTextSize);
        s.SetColor(i < title_lines ? kTitleColor : kTextColor);
        s.SetPosition(kMargin, y);
        window.Draw(s);
    }
    window.Display();
    // The local view goes away: the window goes back to one it owns.
    window.SetView(*window.GetDefaultView());
}

} // namespace

void provide_error_screen_module(lua_State* L)
{
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "preload");
        if (lua_istable(L, -1)) {
            lua_pushcfunction(L, open_error_screen);
            lua_setfield(L, -2, "kiv.errorscreen");
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

bool error_screen_requested(lua_State* L)
{
    lua_pushlightuserdata(L, &requested_key);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const bool requested = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return requested;
}

bool show_error_screen(const std::string& text)
{
    gfx::RenderWindow* window = gfx::RenderWindow::LatestOpen();
    if (!window)
        return false;
    const std::string title = "The program stopped with an error. Escape or closing the window ends it; "
                              "Ctrl+C copies the text.";
    window->Show(true);
    std::vector<std::string> lines;
    std::size_t title_lines = 0;
    unsigned int wrapped_width = 0;
    gfx::Event event;
    // Drawn again each round (a window system may lose what is shown), at
    // most 20 times a second.
    while (window->IsOpened()) {
        while (window->GetEvent(event)) {
            if (event.Type == gfx::Event::Closed
                || (event.Type == gfx::Event::KeyPressed && event.Key.Code == gfx::Key::Escape))
                return true;
            if (event.Type == gfx::Event::KeyPressed && event.Key.Code == gfx::Key::C && event.Key.ControlDown())
                gfx::SetClipboardText(text);
        }
        if (wrapped_width != window->GetWidth()) {
            wrapped_width = window->GetWidth();
            const float width = static_cast<float>(wrapped_width) - 2 * kMargin;
            lines = wrap(title, width);
            title_lines = lines.size();
            lines.emplace_back();
            for (std::string& line : wrap(text, width))
                lines.push_back(std::move(line));
        }
        draw(*window, lines, title_lines);
        gfx::Sleep(0.05f);
    }
    return true;
}

} // namespace kiv
