/*
 * Tests TranslateEffect, which turns an effect (declaration lines, then an effect line and its
 * body) into a GLSL fragment shader line for line, and PostFX::LoadFromMemory, which reports each
 * failure as one line on standard error. Declarations become uniforms, texture becomes sampler2D
 * and its names are listed in textures, and the effect line becomes main(). _out becomes
 * gl_FragColor, and a texture called on _in becomes a texture2D lookup at gl_TexCoord[0].xy. A
 * refused effect carries the line at fault and an error text.
 */
#include "gfx/post_fx.hpp"
#include "support.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kiv::gfx::PostFX;
using kiv::gfx::TranslateEffect;

TEST(EffectTranslation, DeclarationsBecomeUniformsLineForLine)
{
    // The \r\n ending and the blank line each come out as one plain line, so output line N still
    // matches input line N.
    const auto t = TranslateEffect("texture framebuffer\r\n"
                                   "\n"
                                   "vec3 color\n"
                                   "effect\n"
                                   "{\n"
                                   "    _out = framebuffer(_in) * vec4(color, 1.0);\n"
                                   "}\n");
    ASSERT_TRUE(t.ok) << t.error;
    EXPECT_EQ(t.glsl, "uniform sampler2D framebuffer;\n"
                      "\n"
                      "uniform vec3 color;\n"
                      "void main()\n"
                      "{\n"
                      "    gl_FragColor = texture2D(framebuffer, gl_TexCoord[0].xy) * vec4(color, 1.0);\n"
                      "}\n");
    EXPECT_EQ(t.textures, std::vector<std::string>{"framebuffer"});
}

TEST(EffectTranslation, LookupsAndNamesAreWholeIdentifiers)
{
    struct Case {
        const char* what;
        const char* body;
        const char* glsl;
    };
    // A lookup is a texture name followed by an opening parenthesis, with spaces allowed between
    // them and no dot before the name; _in and _out are replaced only as whole identifiers.
    for (const Case& c : std::vector<Case>{
             {"every lookup of a line", "_out = a(_in) + a (_in * 0.5);",
              "gl_FragColor = texture2D(a, gl_TexCoord[0].xy) + texture2D(a, gl_TexCoord[0].xy * 0.5);"},
             {"a texture name without a call stays", "vec2 size = textureSize2D(a, 0);",
              "vec2 size = textureSize2D(a, 0);"},
             {"names that contain the words stay", "float my_in = a_out.x + _inner;",
              "float my_in = a_out.x + _inner;"},
             {"a field named like a texture stays", "_out = v.a(1.0);", "gl_FragColor = v.a(1.0);"},
             {"the effect line's own rest", "", ""},
         }) {
        // Each body sits on the line after effect, so the expected text is the two translated
        // lines before it plus the translated body.
        const auto t = TranslateEffect(std::string("texture a\neffect\n") + c.body + "\n");
        ASSERT_TRUE(t.ok) << c.what;
        EXPECT_EQ(t.glsl, std::string("uniform sampler2D a;\nvoid main()\n") + c.glsl + "\n") << c.what;
    }
    // Text after effect on the same line is kept after void main().
    const auto inline_body = TranslateEffect("texture a\neffect { _out = a(_in); }");
    ASSERT_TRUE(inline_body.ok);
    EXPECT_EQ(inline_body.glsl,
              "uniform sampler2D a;\nvoid main() { gl_FragColor = texture2D(a, gl_TexCoord[0].xy); }\n");
}

TEST(EffectTranslation, RefusedWithTheLine)
{
    struct Case {
        const char* what;
        const char* effect;
        unsigned int line;
        const char* error;
    };
    // The line is counted from 1; an effect with no effect line is blamed on its last line, or on
    // 0 when it has no lines at all.
    for (const Case& c : std::vector<Case>{
             {"a type alone", "vec3 color\ntexture\neffect\n{}\n", 2, "invalid declaration"},
             {"three words", "uniform vec3 color\neffect\n{}\n", 1, "invalid declaration"},
             {"not a name", "vec3 col;or\neffect\n{}\n", 1, "invalid declaration"},
             {"a texture twice", "texture a\nfloat b\ntexture a\neffect\n{}\n", 3, "declared twice"},
             {"no effect", "texture a\nvec3 b\n", 2, "no effect"},
             {"nothing", "", 0, "no effect"},
         }) {
        const auto t = TranslateEffect(c.effect);
        EXPECT_FALSE(t.ok) << c.what;
        EXPECT_EQ(t.line, c.line) << c.what;
        EXPECT_NE(t.error.find(c.error), std::string::npos) << c.what << ": " << t.error;
    }
}

using PostFXShader = kiv::test::DisplayTest;

TEST_F(PostFXShader, ACompileErrorIsOneLineNamingTheEffectsLine)
{
    PostFX fx;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(fx.LoadFromMemory("texture framebuffer\n"
                                   "vec3 color\n"
                                   "effect\n"
                                   "{\n"
                                   "    _out = vec4(nothing, 1.0);\n"
                                   "}\n"));
    std::string err = testing::internal::GetCapturedStderr();
    // Exactly one newline, so the whole report is a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(err.rfind("Failed to load post-effect from memory: line 5: ", 0), 0u) << err;
    EXPECT_NE(err.find("nothing"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    // A refused translation is reported with the same prefix and the line at fault.
    EXPECT_FALSE(fx.LoadFromMemory("texture a\ntexture a\neffect\n{}\n"));
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Failed to load post-effect from memory: line 2: texture \"a\" is declared twice\n");
}

} // namespace
