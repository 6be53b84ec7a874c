/*
 * Turns an effect text into a GLSL fragment shader and draws it over a whole render target.
 * TranslateEffect makes uniforms from the declaration lines and main() from the body, with
 * TranslateBody rewriting _in, _out and texture lookups, and keeps one GLSL line per effect line.
 * Load compiles the result with a fixed vertex shader, catching SFML's error stream so that
 * FindLogLine can report one line. Only a successful compile replaces the shader and the texture
 * table. Render copies the target's picture when a texture needs it, binds every declared texture,
 * then draws one quad covering the target.
 */
#include "post_fx.hpp"

#include "display.hpp"
#include "render_target.hpp"

#include <SFML/System/Err.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace kiv::gfx {

namespace {

// Effect files are small; a larger file is refused unread.
constexpr std::uintmax_t kMaxEffectFile = 1 << 20;

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

bool IsIdentifier(const std::string& word)
{
    if (word.empty() || !IsIdentifierStart(word[0]))
        return false;
    for (char c : word)
        if (!IsIdentifierChar(c))
            return false;
    return true;
}

// One line of the body: whole identifiers only, every lookup of the line.
// (1.x replaced substrings, and only a texture's first lookup on a line.)
std::string TranslateBody(const std::string& line, const std::set<std::string>& textures)
{
    std::string out;
    std::size_t i = 0;
    while (i < line.size()) {
        // A character that cannot start an identifier is copied as is, and so is a letter that
        // continues a word or follows a dot. This keeps members such as .xy and names such as
        // my_in untouched.
        if (!IsIdentifierStart(line[i]) ||
            (i > 0 && (IsIdentifierChar(line[i - 1]) || line[i - 1] == '.'))) {
            out += line[i++];
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && IsIdentifierChar(line[end]))
            ++end;
        const std::string word = line.substr(i, end - i);
        if (word == "_in") {
            out += "gl_TexCoord[0].xy";
        } else if (word == "_out") {
            out += "gl_FragColor";
        } else if (textures.count(word)) {
            std::size_t next = end;
            while (next < line.size() && (line[next] == ' ' || line[next] == '\t'))
                ++next;
            // Only a declared name followed, after spaces or tabs, by ( counts as a lookup. "tex
            // (uv)" becomes "texture2D(tex, uv)": the opening parenthesis is consumed and the
            // argument and closing one come from the rest of the line. A bare name is passed on as
            // the sampler.
            if (next < line.size() && line[next] == '(') {
                out += "texture2D(" + word + ", ";
                end = next + 1;
            } else {
                out += word;
            }
        } else {
            out += word;
        }
        i = end;
    }
    return out;
}

// The first error of a GLSL compiler's log with its line, in the forms of
// Mesa ("0:5(12): error: ..."), NVIDIA ("0(5) : error ...") and AMD
// ("ERROR: 0:5: ...").
bool FindLogLine(const std::string& log, unsigned int& line, std::string& message)
{
    // The patterns are static, so they are built once. Each log line is tried against the three
    // forms in order, and the first match on the first matching line wins, so later errors are not
    // reported.
    static const std::regex forms[] = {
        std::regex(R"(0:(\d+)\(\d+\):\s*(.*))"),
        std::regex(R"(0\((\d+)\)\s*:\s*(.*))"),
        std::regex(R"(ERROR:\s*0:(\d+):\s*(.*))"),
    };
    std::istringstream in(log);
    std::string text;
    while (std::getline(in, text)) {
        for (const std::regex& form : forms) {
            std::smatch match;
            if (std::regex_search(text, match, form)) {
                line = static_cast<unsigned int>(std::stoul(match[1].str()));
                message = match[2].str();
                return true;
            }
        }
    }
    return false;
}

// Passes the coordinates on unchanged: the quad gives _in itself.
const char* const kVertexShader =
    "void main()\n"
    "{\n"
    "    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;\n"
    "    gl_TexCoord[0] = gl_MultiTexCoord0;\n"
    "    gl_FrontColor = gl_Color;\n"
    "}\n";

} // namespace

EffectTranslation TranslateEffect(const std::string& effect)
{
    EffectTranslation result;
    // Splitting first drops a trailing \r from CRLF files and gives each effect line its own
    // index.
    std::vector<std::string> lines;
    {
        std::istringstream in(effect);
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
    }
    const auto fail = [&result](unsigned int line, const std::string& why) {
        result.line = line;
        result.error = why;
        return result;
    };

    std::set<std::string> textures;
    std::string glsl;
    // Stays lines.size() unless an effect line is found; it then marks where the body lines start.
    std::size_t body = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const unsigned int number = static_cast<unsigned int>(i + 1);
        std::istringstream words(lines[i]);
        std::string type, name, extra;
        // A blank line still emits a newline, so the GLSL line numbers stay equal to the effect's.
        if (!(words >> type)) {
            glsl += "\n";
            continue;
        }
        if (type == "effect") {
            // The text after the keyword stays on the same line as void main(). An opening brace
            // there, as in "effect {", lands on that line and the numbering holds.
            const std::size_t at = lines[i].find("effect");
            glsl += "void main()" + TranslateBody(lines[i].substr(at + 6), textures) + "\n";
            body = i + 1;
            break;
        }
        // A declaration must be exactly two words, both identifiers: "vec2 offset" passes, while
        // "vec2 offset;" or "uniform vec2 offset" is refused.
        if (!(words >> name) || (words >> extra) || !IsIdentifier(type) || !IsIdentifier(name))
            return fail(number, "invalid declaration (should be \"TYPE NAME\")");
        if (type == "texture") {
            if (!textures.insert(name).second)
                return fail(number, "texture \"" + name + "\" is declared twice");
            result.textures.push_back(name);
            glsl += "uniform sampler2D " + name + ";\n";
        } else {
            glsl += "uniform " + type + " " + name + ";\n";
        }
    }
    if (body == lines.size() && glsl.find("void main()") == std::string::npos)
        return fail(static_cast<unsigned int>(lines.size()),
                    "no effect (a line starting with \"effect\" and the body)");
    for (std::size_t i = body; i < lines.size(); ++i)
        glsl += TranslateBody(lines[i], textures) + "\n";
    result.ok = true;
    result.glsl = glsl;
    return result;
}

PostFX::PostFX() = default;
PostFX::~PostFX() = default;

bool PostFX::LoadFromFile(const std::string& path)
{
    std::error_code error;
    // Only a regular file no larger than kMaxEffectFile is opened; anything else leaves in closed,
    // and the check below reports it.
    const bool plain = std::filesystem::is_regular_file(path, error);
    const std::uintmax_t size = plain ? std::filesystem::file_size(path, error) : 0;
    std::ifstream in;
    if (plain && !error && size <= kMaxEffectFile)
        in.open(path, std::ios::binary);
    if (!in) {
        std::cerr << "Failed to load post-effect \"" << path << "\": "
                  << (plain && size > kMaxEffectFile ? "the file is larger than 1 MiB"
                                                     : "not a readable file")
                  << std::endl;
        return false;
    }
    const std::string effect((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Load(effect, "\"" + path + "\"");
}

bool PostFX::LoadFromMemory(const std::string& effect)
{
    return Load(effect, "from memory");
}

bool PostFX::Load(const std::string& effect, const std::string& what)
{
    RequireDisplay();
    const EffectTranslation translation = TranslateEffect(effect);
    if (!translation.ok) {
        std::cerr << "Failed to load post-effect " << what << ": line " << translation.line << ": "
                  << translation.error << std::endl;
        return false;
    }
    // This is checked after translation, so an effect that is not in the language is reported as
    // such even on a driver without shaders.
    if (!sf::Shader::isAvailable()) {
        std::cerr << "Failed to load post-effect " << what
                  << ": the graphics driver runs no shaders" << std::endl;
        return false;
    }
    // 2.5 writes the compiler's whole log; one line with the effect's line
    // (the GLSL keeps the effect's line numbers) is written instead.
    auto shader = std::make_unique<sf::Shader>();
    std::ostringstream log;
    // SFML's error stream points at log only around the compile and is restored at once, so its
    // messages reach FindLogLine instead of standard error.
    std::streambuf* const previous = sf::err().rdbuf(log.rdbuf());
    const bool compiled = shader->loadFromMemory(kVertexShader, translation.glsl);
    sf::err().rdbuf(previous);
    if (!compiled) {
        unsigned int line = 0;
        std::string message;
        std::cerr << "Failed to load post-effect " << what << ": ";
        if (FindLogLine(log.str(), line, message))
            std::cerr << "line " << line << ": " << message << std::endl;
        else
            std::cerr << "the effect does not compile" << std::endl;
        return false;
    }
    // The shader and texture table change only here, after a successful compile, and every earlier
    // return keeps the effect already loaded. Earlier SetTexture choices are dropped: a texture
    // named framebuffer starts as the picture so far, any other as unset.
    shader_ = std::move(shader);
    textures_.clear();
    for (const std::string& name : translation.textures) {
        Source source;
        source.picture = name == "framebuffer";
        textures_[name] = source;
    }
    return true;
}

void PostFX::SetParameter(const std::string& name, float x)
{
    if (shader_)
        shader_->setUniform(name, x);
}

void PostFX::SetParameter(const std::string& name, float x, float y)
{
    if (shader_)
        shader_->setUniform(name, sf::Glsl::Vec2(x, y));
}

void PostFX::SetParameter(const std::string& name, float x, float y, float z)
{
    if (shader_)
        shader_->setUniform(name, sf::Glsl::Vec3(x, y, z));
}

void PostFX::SetParameter(const std::string& name, float x, float y, float z, float w)
{
    if (shader_)
        shader_->setUniform(name, sf::Glsl::Vec4(x, y, z, w));
}

void PostFX::SetTexture(const std::string& name, const Image* image)
{
    const auto it = textures_.find(name);
    if (it == textures_.end()) {
        std::cerr << "Texture \"" << name << "\" not found in post-effect" << std::endl;
        return;
    }
    // Setting one source clears the other, so a texture shows either the picture or the image,
    // never both.
    it->second.picture = image == nullptr;
    it->second.image = image ? image->Share() : nullptr;
}

bool PostFX::CanUsePostFX()
{
    RequireDisplay();
    return sf::Shader::isAvailable();
}

void PostFX::Render(RenderTarget& target) const
{
    if (!shader_)
        return;
    bool picture = false;
    for (const auto& entry : textures_)
        picture = picture || entry.second.picture;
    // The picture is copied once per draw, and only if some texture samples it; if the copy fails,
    // nothing is drawn.
    if (picture && !target.CopyPicture(picture_))
        return;
    // blank_ is made on the first draw as one transparent pixel. Its size stays 0 if create fails,
    // so it is tried again at the next draw.
    if (blank_.getSize().x == 0 && blank_.create(1, 1)) {
        const sf::Uint8 transparent[4] = {0, 0, 0, 0};
        blank_.update(transparent);
    }
    // The shader keeps pointers to the textures: each is set anew before
    // each draw, and the images' textures are held while it draws.
    // A texture the effect declares and does not use has no uniform left:
    // 2.5 would say so at every draw, 1.x said nothing.
    std::vector<std::shared_ptr<const sf::Texture>> held;
    std::streambuf* const previous = sf::err().rdbuf(nullptr);
    for (const auto& [name, source] : textures_) {
        std::shared_ptr<const sf::Texture> texture = source.image ? source.image->GetTexture() : nullptr;
        if (texture)
            held.push_back(texture);
        // Each texture takes the picture if it is chosen, else the image's texture, else blank_
        // (for an image with no texture or a texture never set).
        shader_->setUniform(name, source.picture ? picture_ : texture ? *texture : blank_);
    }
    sf::err().rdbuf(previous);
    // _in runs from (0, 0) at the bottom left to (1, 1) at the top right, as
    // 1.x's quad had it.
    const float w = static_cast<float>(target.GetWidth());
    const float h = static_cast<float>(target.GetHeight());
    const sf::Vertex quad[4] = {
        sf::Vertex(sf::Vector2f(0, 0), sf::Color::White, sf::Vector2f(0, 1)),
        sf::Vertex(sf::Vector2f(w, 0), sf::Color::White, sf::Vector2f(1, 1)),
        sf::Vertex(sf::Vector2f(w, h), sf::Color::White, sf::Vector2f(1, 0)),
        sf::Vertex(sf::Vector2f(0, h), sf::Color::White, sf::Vector2f(0, 0)),
    };
    sf::RenderStates states(ToSfBlendMode(GetBlendMode()));
    states.shader = shader_.get();
    target.DrawOverAll(quad, states);
}

} // namespace kiv::gfx
