#pragma once

#include "drawable.hpp"
#include "image.hpp"

#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kiv::gfx {

// The result of translating a 1.x effect into a GLSL fragment shader: the
// source, the texture names it declares, or the line (from 1) and reason it
// was refused for.
struct EffectTranslation {
    bool ok = false;
    std::string glsl;
    std::vector<std::string> textures;
    unsigned int line = 0;
    std::string error;
};

// 1.x's effect language: lines of "TYPE NAME" declarations ("texture NAME"
// is a sampler), then a line starting with "effect" and the body of main().
// In the body a declared texture's lookup NAME(coords) becomes
// texture2D(NAME, coords), _in the target coordinate (0 to 1, y up) and
// _out the colour written. Line n of the GLSL is line n of the effect, so
// the compiler's line numbers are the effect's.
EffectTranslation TranslateEffect(const std::string& effect);

// A 1.x post-effect: a fragment shader applied to everything drawn so far in
// the target when it is drawn. Position, scale, rotation, colour and view do
// not apply: it always covers the whole target.
class PostFX : public Drawable {
public:
    PostFX();
    ~PostFX() override;
    PostFX(const PostFX&) = delete;
    PostFX& operator=(const PostFX&) = delete;

    // False, with one line on standard error naming the effect's line when
    // there is one, for a file that cannot be read, an effect that is not in
    // the language or a shader that does not compile; the effect it had is
    // kept then. Needs a display.
    bool LoadFromFile(const std::string& path);
    bool LoadFromMemory(const std::string& effect);

    // A float, vec2, vec3 or vec4 parameter the effect declared.
    void SetParameter(const std::string& name, float x);
    void SetParameter(const std::string& name, float x, float y);
    void SetParameter(const std::string& name, float x, float y, float z);
    void SetParameter(const std::string& name, float x, float y, float z, float w);
    // The image a declared texture samples; null for the target's picture so
    // far (what a texture named "framebuffer" shows until set). The image's
    // state is shared: later changes show.
    void SetTexture(const std::string& name, const Image* image);

    // Whether the graphics driver runs shaders. Needs a display.
    static bool CanUsePostFX();

    void Render(RenderTarget& target) const override;

private:
    bool Load(const std::string& effect, const std::string& what);

    // What a declared texture samples: the picture so far, an image, or
    // (never set) transparent black.
    struct Source {
        bool picture = false;
        std::shared_ptr<const Image> image;
    };

    std::unique_ptr<sf::Shader> shader_;
    std::map<std::string, Source> textures_;
    // The target's picture so far, copied at each draw.
    mutable sf::Texture picture_;
    // Shown for an image that has no texture (an empty one).
    mutable sf::Texture blank_;
};

} // namespace kiv::gfx
