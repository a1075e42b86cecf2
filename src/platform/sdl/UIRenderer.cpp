/*
 * Draws shapes, pictures and words as quads, with one shader program and one shared vertex buffer;
 * the drawing methods all end in Quad. Init comes first, on a current GL context, then each frame
 * runs Begin, the drawing calls and EndFrame, since Begin sets the program, blending and vertex
 * array that Quad relies on. Textures and fonts are made at first use and kept in maps. The frame
 * counter stamps words as they are drawn, so EndFrame can drop the stale ones; pictures and fonts
 * stay until the destructor.
 */
#include "platform/sdl/UIRenderer.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "platform/io/Log.h"
#include "platform/core/Object.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Shaders.h"

namespace pulp {
namespace {

// A name the linked program lacks gives -1, and glUniform calls ignore that location.
GLint Loc(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

std::filesystem::path UIRenderer::FindFont(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                            "/usr/local/share/fonts", "/usr/share/fonts/truetype"}) {
        // With an error code, a missing or unreadable directory counts as no match instead of
        // throwing.
        std::error_code ec;
        const auto path = std::filesystem::path(dir) / file;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

// Needs the GL context that made these objects to be current still. Fonts close before TTF_Quit,
// which ends the library they belong to. Pictures that failed to load hold texture 0, which
// glDeleteTextures ignores.
UIRenderer::~UIRenderer() {
    for (auto& [key, t] : texts_) glDeleteTextures(1, &t.texture);
    for (auto& [key, p] : sprites_) glDeleteTextures(1, &p.texture);
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    if (ttfReady_) TTF_Quit();
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

// Returns false only when the shader program cannot be built. Without a font, or when SDL_ttf
// fails to start, it returns true with `error` filled in, so a caller has to look at both.
bool UIRenderer::Init(const std::filesystem::path& assets, std::string& error) {
    assets_ = assets;
    program_ = gl::BuildProgram(shaders::kUIVertex, shaders::kUIFragment, error);
    if (!program_) return false;
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    // Two triangles that share a diagonal cover the unit square. The place and size of each quad
    // come from uniforms, so this buffer never changes.
    const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
    glGenBuffers(1, &vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this buffer and layout, so Begin only has to bind vao_.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);

    fontPath_ = FindFont(false);
    boldFontPath_ = FindFont(true);
    // Bold falls back to the regular face, but not the other way round: without the regular face
    // Init stops below and no text shows.
    if (boldFontPath_.empty()) boldFontPath_ = fontPath_;
    if (fontPath_.empty()) {
        error = "font DejaVuSans.ttf not found under /usr/share/fonts (install the package fonts-dejavu-core); texts will not show";
        return true;
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return true;
    }
    // Opens the way for Font and tells the destructor that TTF_Quit is due.
    ttfReady_ = true;
    return true;
}

void UIRenderer::Begin(int width, int height, RenderStats* stats) {
    ++frame_;
    // Kept as a bare pointer, so it must outlive the frame's drawing; null turns counting off.
    stats_ = stats;
    screen_ = Vec2(std::max(width, 1), std::max(height, 1));
    glViewport(0, 0, width, height);
    // Without a depth test the order of the calls decides what covers what: later quads lie on
    // top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(Loc(program_, "u_screen"), screen_.x, screen_.y);
    glUniform1i(Loc(program_, "u_texture"), 0);
    // Uniforms keep their values between frames, so the turn starts again at none (cosine 1, sine
    // 0).
    SetTurn(Vec2(0.0f), 0.0f);
    glBindVertexArray(vao_);
}

// The turn applies to each quad drawn after it until the next call, so whoever sets one must reset
// it.
void UIRenderer::SetTurn(Vec2 center, float degrees) {
    const float a = glm::radians(degrees);
    glUniform4f(Loc(program_, "u_turn"), center.x, center.y, std::cos(a), std::sin(a));
}

// `quad` is the area drawn and `shape` the rectangle that radius and ring refer to. `texMode` is 0
// for plain colour, 1 for text and 2 for a picture; `texture` matters only when it is not 0.
void UIRenderer::Quad(const ScreenRect& quad, const ScreenRect& shape, const Vec4& color, float radius, float ring,
                      float clipX, int texMode, GLuint texture, const Vec4& uv) {
    if (color.a <= 0.0f) return;
    const Vec2 size = quad.size();
    glUniform4f(Loc(program_, "u_rect"), quad.min.x, quad.min.y, size.x, size.y);
    glUniform4f(Loc(program_, "u_uvRect"), uv.x, uv.y, uv.z, uv.w);
    const Vec2 half = shape.size() * 0.5f;
    glUniform4f(Loc(program_, "u_shape"), shape.center().x, shape.center().y, half.x, half.y);
    // A corner cannot be rounder than half the shorter side: a 200 x 40 shape with radius 50 gets
    // 20, a pill.
    glUniform1f(Loc(program_, "u_radius"), std::clamp(radius, 0.0f, std::min(half.x, half.y)));
    glUniform1f(Loc(program_, "u_ring"), ring);
    glUniform1f(Loc(program_, "u_clipX"), clipX);
    glUniform1i(Loc(program_, "u_texMode"), texMode);
    glUniform4fv(Loc(program_, "u_color"), 1, glm::value_ptr(color));
    if (texMode) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    glDrawArrays(GL_TRIANGLES, 0, 6);
    if (stats_) ++stats_->drawCalls;
}

void UIRenderer::DrawShape(const Shape& s) {
    Quad(s.rect, s.rect, s.color, s.radius, s.ring, s.clipX, 0, 0, Vec4(0, 0, 1, 1));
}

// Holds one open font for each whole pixel size and weight. A failed open is stored as null too,
// so it is tried and logged once for that pair.
TTF_Font* UIRenderer::Font(int pixelSize, bool bold) {
    if (!ttfReady_) return nullptr;
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldFontPath_ : fontPath_).c_str(), pixelSize);
    if (!font) Log::Error(std::string("cannot open font: ") + TTF_GetError());
    fonts_[key] = font;
    return font;
}

// Rounds the size as DrawText does, so the measure matches the texture drawn. Returns 0 when it
// cannot measure, which DrawScene's fitting takes as no limit on the width.
float UIRenderer::TextWidth(const std::string& text, float pixelSize, bool bold) {
    TTF_Font* font = Font(std::max(1, static_cast<int>(std::lround(pixelSize))), bold);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0.0f;
    return static_cast<float>(w);
}

// The result points into the map, whose nodes do not move, so it holds until EndFrame erases the
// entry. Failures return null and are not stored, so the next draw tries again.
const UIRenderer::TextTexture* UIRenderer::Text(const std::string& text, int pixelSize, bool bold) {
    const auto key = std::make_tuple(text, pixelSize, bold);
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    // Colour is left out of the key: glyphs are rendered white and coloured when drawn, so a word
    // and its shadow share one texture.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = text.find('\n') == std::string::npos
                                ? TTF_RenderUTF8_Blended(font, text.c_str(), white)
                                : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    if (!rendered) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    TextTexture t;
    t.width = rgba->w;
    t.height = rgba->h;
    t.lastUsed = frame_;
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, and GL counts row length in pixels: a 40 pixel wide surface with a
    // pitch of 192 bytes has rows of 48.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // This is global GL state; left set, it would skew the next upload, such as a picture in
    // Sprite.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // The default minifying filter wants mipmaps, and with only level 0 uploaded the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &texts_.emplace(key, t).first->second;
}

const UIRenderer::Picture* UIRenderer::Sprite(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second.texture ? &it->second : nullptr;
    Picture p;
    RgbaImage image;
    std::string error;
    if (ReadPng((assets_ / (path + ".png")).string(), image, error)) {
        p.width = image.width;
        p.height = image.height;
        glGenTextures(1, &p.texture);
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.width, p.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        // Once per picture: it draws as a plain rectangle from now on.
        Log::Warning("UI picture \"" + path + "\": " + error + "; drawing a plain rectangle");
    }
    // Failures are stored as well, with texture 0, so a missing file is not read again each frame.
    auto& slot = sprites_[path] = p;
    return slot.texture ? &slot : nullptr;
}

void UIRenderer::DrawText(const std::string& text, float pixelSize, bool bold, Vec2 at, TextAlignment align,
                          const Vec4& color, bool shadow, float turnDegrees) {
    // A word scaled down to nothing (the start of a pop) draws nothing.
    if (text.empty() || color.a <= 0.0f || pixelSize < 1.0f) return;
    const int size = std::max(1, static_cast<int>(std::lround(pixelSize)));
    const TextTexture* t = Text(text, size, bold);
    if (!t) return;
    float x = at.x;
    // A 101 pixel wide word centred on x = 640 starts at 589.5, which rounds to 590 below.
    if (align == TextAlignment::Center) x -= t->width * 0.5f;
    if (align == TextAlignment::Right) x -= static_cast<float>(t->width);
    // Whole pixels keep glyphs crisp.
    const Vec2 min(std::round(x), std::round(at.y - t->height * 0.5f));
    const ScreenRect box{min, min + Vec2(t->width, t->height)};
    const bool turned = turnDegrees != 0.0f;
    if (turned) SetTurn(at, turnDegrees);
    if (shadow) {
        // The shadow falls down and right on the screen whichever way the text turns.
        const float d = std::max(1.0f, pixelSize * 0.06f);
        const float a = glm::radians(turnDegrees);
        // The turn set above moves the shadow's quad too, so the offset (d, d) is first turned the
        // other way. At 90 degrees it becomes (-d, d), which the turn brings back to (d, d).
        const Vec2 drop = Vec2(std::cos(a) * d - std::sin(a) * d, std::sin(a) * d + std::cos(a) * d);
        const ScreenRect s{box.min + drop, box.max + drop};
        Quad(s, s, Vec4(0, 0, 0, color.a * 0.55f), 0, 0, 1e9f, 1, t->texture, Vec4(0, 0, 1, 1));
    }
    Quad(box, box, color, 0, 0, 1e9f, 1, t->texture, Vec4(0, 0, 1, 1));
    if (turned) SetTurn(Vec2(0.0f), 0.0f);
}

// The walk visits parents before their children, so children draw on top. Within one element the
// order is picture, focus ring, text.
void UIRenderer::DrawScene(Scene& scene, const UIScreen& screen) {
    ForEachUIElement(scene, screen, [&](const UIElement& e) {
        if (!e.object->activeInHierarchy()) return;
        Vec4 tint(1.0f);
        // The walk hands a button down to the elements below it, so a label on a child object
        // takes the tint too. Disabled wins over pressed.
        if (e.button) {
            if (!e.button->interactable || !e.interactable)
                tint = e.button->disabledTint;
            else if (e.button->pressed)
                tint = e.button->pressedTint;
        }
        if (e.image || e.text) {
            if (stats_) ++stats_->uiElements;
        }
        if (e.image) {
            const UIImage& img = *e.image;
            Vec4 color = img.color * tint;
            color.a *= e.alpha;
            const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
            // Filling moves a cut and leaves the rectangle whole, so the rounded corners keep
            // their shape: a box at x = 100, 200 wide and filled to 0.25, is cut at 150.
            const float clipX = e.rect.min.x + e.rect.size().x * fill;
            if (fill > 0.0f) {
                const Picture* p = img.sprite.empty() ? nullptr : Sprite(img.sprite);
                Quad(e.rect, e.rect, color, img.cornerRadius * e.scale, img.ring * e.scale, clipX, p ? 2 : 0,
                     p ? p->texture : 0, Vec4(0, 0, 1, 1));
            }
        }
        // Children inherit the button pointer; without the object test each of them would draw a
        // ring of its own.
        if (e.button && e.button->focused && e.object == &e.button->object()) {
            // The focus ring, just outside the button, for keyboard and gamepad players.
            const float pad = 5.0f * screen.scale;
            const ScreenRect ring{e.rect.min - Vec2(pad), e.rect.max + Vec2(pad)};
            const float radius = (e.image ? e.image->cornerRadius : 0.0f) * screen.scale + pad;
            Quad(ring, ring, Vec4(1.0f, 0.86f, 0.3f, e.alpha), radius, 3.0f * screen.scale, 1e9f, 0, 0,
                 Vec4(0, 0, 1, 1));
        }
        if (e.text) {
            const UIText& t = *e.text;
            Vec4 color = t.color * tint;
            color.a *= e.alpha;
            Vec2 at(e.rect.center().x, e.rect.center().y);
            if (t.alignment == TextAlignment::Left) at.x = e.rect.min.x;
            if (t.alignment == TextAlignment::Right) at.x = e.rect.max.x;
            float size = t.fontSize * e.scale;
            if (t.bestFit && e.rect.size().x > 0.0f)
                if (const float wide = TextWidth(t.text, size, t.bold); wide > e.rect.size().x)
                    size *= e.rect.size().x / wide;
            if (textScale_ > 1.0f && t.text.find('\n') == std::string::npos)
                size = GrownTextSize(size, textScale_, TextWidth(t.text, size, t.bold), e.rect.size());
            DrawText(t.text, size, t.bold, at, t.alignment, color, t.shadow, e.turn);
        }
    });
}

void UIRenderer::DrawTouchControls(const TouchControls& c) {
    if (!c.visible) return;
    // A square whose corner radius is half its side comes out as a circle; a ring of 0 fills it.
    const auto circle = [&](Vec2 centre, float r, Vec4 color, float ring) {
        const ScreenRect rect{centre - Vec2(r), centre + Vec2(r)};
        Quad(rect, rect, color, r, ring, 1e9f, 0, 0, Vec4(0, 0, 1, 1));
    };
    const auto& stick = c.stick();
    const float line = std::max(2.0f, stick.radius * 0.04f);
    const bool floatingAtRest = c.layout() == JoystickLayout::Floating && !stick.held();
    // A resting floating stick is only a faint hint of where to put the thumb.
    const float a = (floatingAtRest ? 0.45f : 1.0f) * c.opacity();
    // The buttons use the plain opacity, as the resting stick's fading is not meant for them.
    const float o = c.opacity();
    circle(stick.base, stick.radius, Vec4(0.05f, 0.05f, 0.08f, 0.30f * a), 0);
    circle(stick.base, stick.radius, Vec4(1, 1, 1, 0.55f * a), line);
    circle(stick.knob, stick.radius * 0.45f, Vec4(1, 1, 1, (stick.held() ? 0.85f : 0.55f) * a), 0);
    for (const auto& b : c.buttons()) {
        const Vec3 tint = b.tint;
        circle(b.center, b.radius, Vec4(tint * (b.held() ? 0.9f : 0.25f), (b.held() ? 0.75f : 0.40f) * o), 0);
        circle(b.center, b.radius, Vec4(tint, 0.85f * o), std::max(2.0f, b.radius * 0.07f));
        DrawText(std::string(b.label), b.radius * 0.36f, true, b.center, TextAlignment::Center, Vec4(1, 1, 1, 0.95f * o),
                 true);
    }
}

void UIRenderer::EndFrame() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A word last drawn in frame 10 goes at the end of frame 131, about two seconds later at
        // 60 frames a second.
        if (frame_ - it->second.lastUsed > 120) {
            glDeleteTextures(1, &it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    // Depth test and face culling stay off as Begin left them, so later drawing that needs them
    // has to turn them on.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace pulp
