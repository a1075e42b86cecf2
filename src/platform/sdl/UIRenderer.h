#pragma once
// Draws the UI of a scene over the world (texts through SDL2_ttf with DejaVu
// Sans, images as tinted, rounded, fillable rectangles) and the touch overlay.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <tuple>

#include "platform/render/RenderSettings.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UILayout.h"
#include "platform/sdl/Gl.h"

namespace pulp {

class UIRenderer {
public:
    UIRenderer() = default;
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    // `error` explains a missing font; the UI then draws without text.
    bool Init(const std::filesystem::path& assets, std::string& error);
    void Begin(int width, int height, RenderStats* stats);
    void DrawScene(Scene& scene, const UIScreen& screen);
    // Large text: each line of the scene's UI grows by up to this factor, as far as its box leaves room.
    void SetTextScale(float factor) { textScale_ = factor; }
    void DrawTouchControls(const TouchControls& controls);
    // Drops text textures nobody drew for a while.
    void EndFrame();

    struct Shape {
        ScreenRect rect;
        Vec4 color{1.0f};
        float radius = 0.0f;
        float ring = 0.0f;
        float clipX = 1e9f;
    };
    void DrawShape(const Shape& s);
    // Draws a line of text with its box's left, centre or right at `x`, centred on `y`,
    // turned by `turnDegrees` (counter-clockwise as seen) about that point.
    // Width in pixels of one line of text.
    float TextWidth(const std::string& text, float pixelSize, bool bold);
    void DrawText(const std::string& text, float pixelSize, bool bold, Vec2 at, TextAlignment align, const Vec4& color,
                  bool shadow, float turnDegrees = 0.0f);

    // DejaVu Sans from the system; empty when it is not installed.
    static std::filesystem::path FindFont(bool bold);

private:
    struct TextTexture {
        GLuint texture = 0;
        int width = 0, height = 0;
        std::int64_t lastUsed = 0;
    };
    struct Picture {
        GLuint texture = 0;
        int width = 0, height = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold);
    const TextTexture* Text(const std::string& text, int pixelSize, bool bold);
    const Picture* Sprite(const std::string& path);
    void SetTurn(Vec2 center, float degrees);
    void Quad(const ScreenRect& quad, const ScreenRect& shape, const Vec4& color, float radius, float ring, float clipX,
              int texMode, GLuint texture, const Vec4& uv);

    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    std::filesystem::path assets_;
    std::filesystem::path fontPath_, boldFontPath_;
    bool ttfReady_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, bool>, TextTexture> texts_;
    std::map<std::string, Picture> sprites_;
    std::int64_t frame_ = 0;
    float textScale_ = 1.0f;
    Vec2 screen_{1.0f};
    RenderStats* stats_ = nullptr;
};

}  // namespace pulp
