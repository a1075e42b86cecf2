#include "app/WindowGame.h"

#include "app/ScenarioRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/HeadlessRunner.h"
#include "app/Bot.h"
#include "app/LevelSession.h"
#include "app/Replay.h"
#include "app/SaveData.h"
#include "app/ScenarioRunner.h"
#include "app/TurnCard.h"
#include "control/PlayerControl.h"
#include "fighters/CharacterControl.h"
#include "level/Config.h"
#include "level/DataFunctions.h"
#include "level/GamePlayManager.h"
#include "level/GlobalVariables.h"
#include "platform/render/Camera.h"
#include "platform/core/Engine.h"
#include "platform/io/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/input/TouchControls.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/UI.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UINavigation.h"
#include "platform/sdl/DeviceInput.h"
#include "platform/sdl/Gl.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/Png.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/UIRenderer.h"

namespace pulp {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kScreenshotFrames = 60;
// How much larger the words grow, where their boxes leave room, with large text on.
constexpr float kLargeText = 1.3f;
constexpr int kMousePointer = 0;

void SayNoDisplay(const std::string& why) {
    std::cerr << "pulpstreet: no display (" << why
              << "); run it headless with --headless, or under a virtual display: xvfb-run -a build/release/pulpstreet ...\n";
}

// The app in a window. The platform drives it one display frame at a time:
// Tick() never blocks, so the same object runs under the desktop loop below
// or a browser's animation frame.
class WindowGame {
public:
    explicit WindowGame(const Options& options) : options_(options) {}
    ~WindowGame();
    // Opens the window and the first scene; false with exitCode() set when it cannot.
    bool Start();
    // One display frame: events, the ticks real time asks for, the draw. False once the game should end.
    bool Tick();
    // Bad content found during a frame ends the game with exit code 3.
    bool ContentFailed(const std::string& what);
    // How long the platform may wait before the next Tick (a frame cap, or a paused app).
    double IdleSeconds() const;
    // Prints the run's summary line; the exit code.
    int Finish();
    int exitCode() const { return exitCode_; }
    // Opens the sound device, once. A page calls it at its first tap or key:
    // a browser lets sound start only in answer to one.
    void OpenSound();
#ifdef __EMSCRIPTEN__
    // What the page may ask about the game as it stands: the scene, where its
    // buttons and the touch controls are (drawable pixels), a level's progress
    // and what the saves hold.
    Json PageState();
    // The browser's back (a phone's back gesture): the phone's back key, pressed once.
    void PressBack();
#endif

private:
    bool Open();
    void HandleEvent(const SDL_Event& e);
    void PointerDown(int pointer, Vec2 p, bool isTouch);
    void PointerMove(int pointer, Vec2 p);
    void PointerUp(int pointer, Vec2 p);
    int FingerPointer(SDL_FingerID finger, bool create);
    Vec2 WindowToPixels(int x, int y) const;
    // Samples and render scale for this GPU and screen (the command line may fix them).
    void ApplyDrawQuality();
    void UpdateDrawableSize();
    void ToggleFullscreen();
    void DrawFrame(Scene& scene);
    void DrawTurnCard();
    // Counts the frame, saves the screenshot on the last one and shows it; false once the game should end.
    bool Present();
    RgbaImage ReadBackBuffer();
    void LoseFocus();
    bool paused() const { return !fixedTime_ && (focusLost_ || minimized_ || background_); }
    void Mark(const char* phase);
    // The player takes over from a replay: a key, a click or a tap, or the recording ran out.
    void StopReplay(const char* why);
    // Ends the recording after `ticks`; false (exit code set) when the file could not be finished.
    bool StopRecording(std::int64_t ticks, const char* why);
    // Clicks of the scene's buttons so far: the bot's, inside a tick, are no control a recording can hold.
    long long ButtonClicks() const;
    // A scene file is about to be built: the level that was recorded is over,
    // and a level starts recording (to --record's file the first time, else
    // to the one kept for watching it again).
    void SceneStarting(const std::string& name, std::uint64_t seed);
    // A finger or the mouse is about to click a button between ticks.
    void Clicking(const UIButton& button);
    // Plays the level just recorded back, on saves of its own; the player's
    // come back, with the character menu, when it ends or a touch stops it.
    void WatchLastLevel();
    // The end of a level watched again: its saves go, the player's come back, the character menu.
    void EndWatching();

    Options options_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<SaveData> saves_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<UIRenderer> ui_;
    InputMixer mixer_;
    std::optional<DeviceInput> devices_;  // made with the engine, whose bindings it reads
    std::filesystem::path assets_;
    bool soundOpened_ = false;
    TouchControls touch_;
    UIPointers uiPointers_;
    std::map<SDL_FingerID, int> fingers_;
    int nextPointer_ = 1;
    int width_ = 1280, height_ = 720;  // drawable pixels
    int windowedWidth_ = 1280, windowedHeight_ = 720;  // the window's size before it went fullscreen
    bool fixedTime_ = false;            // screenshots step a fixed frame time, so they repeat
    bool quit_ = false;
    bool focusLost_ = false, minimized_ = false, background_ = false;
    bool portrait_ = false;  // held upright: the game waits behind the turn card
    bool sdlReady_ = false;
    int exitCode_ = kExitOk;
    Bot bot_{1};
    // A scripted situation played in the window, for a screenshot of it.
    std::optional<Scenario> scenario_;
    long long scenarioFrame_ = 0;
    std::int64_t frameLimit_ = -1;
    std::int64_t drawn_ = 0;
    long long drawCalls_ = 0;
    double firstFrameSeconds_ = -1.0;
    Clock::time_point start_ = Clock::now(), last_, loopStart_, frameStart_, phaseStart_;
    std::string startUp_;  // where the cold start spent its time, for the verbose log
    std::string sceneName_;
    // A recorded level played back, on saves of its own.
    std::optional<Replay> replay_;
    std::optional<ScratchSaveFolder> scratch_;
    // The level being recorded, until it is left, and where.
    ReplayRecorder recorder_;
    std::filesystem::path recording_;
    bool keptWatchable_ = false;  // the level on now has a recording to watch
    // Where the window keeps the level it plays for watching again (made when first needed).
    std::optional<ScratchSaveFolder> kept_;
    int scenesStarted_ = 0;
    // An end panel asked to watch the level; done before the next frame's ticks.
    bool watchAsked_ = false;
    // Watching the last level: its saves, put in place of the player's.
    std::optional<ScratchSaveFolder> watchFolder_;
    std::unique_ptr<SaveData> watchSaves_;
};

WindowGame::~WindowGame() {
    // GL objects go while their context still exists.
    ui_.reset();
    renderer_.reset();
    engine_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlReady_) SDL_Quit();
}

bool WindowGame::Open() {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse is a mouse, not a finger
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
#if SDL_VERSION_ATLEAST(2, 0, 12)
    // GLES through EGL, as on a phone: on X11 the GLX way to a GLES context
    // costs about a tenth of a second more at start-up. GLX stays the fallback.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
#endif
#if defined(__linux__) && !defined(__ANDROID__)
    // Without a display server to talk to, say so before SDL's drivers print their own complaints.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        SayNoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
        return false;
    }
#endif
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        SayNoDisplay(SDL_GetError());
        return false;
    }
    sdlReady_ = true;
    Mark("SDL video");
    // SDL falls back to an invisible window when nothing can show one; a
    // player would be left with a game running where nobody can see it.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        SayNoDisplay("no X11 or Wayland display to open a window on");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("no gamepad support: ") + SDL_GetError());
    Mark("gamepads");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // No multisampled screen: the renderer smooths the world's edges in a
    // target of its own, so frames without a world (and start-up) skip the cost.
    for (const bool egl : {true, false}) {
#if SDL_VERSION_ATLEAST(2, 0, 12)
        if (!egl && SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE)) {
            // No EGL window here: load the GL library again the GLX way.
            SDL_GL_UnloadLibrary();
            SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        }
#else
        if (!egl) break;
#endif
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        window_ = SDL_CreateWindow("Pulp Street", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                   options_.height, flags);
        if (window_) context_ = SDL_GL_CreateContext(window_);
        if (context_) break;
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // Leaving fullscreen returns to the asked size, also when the game started fullscreen.
    windowedWidth_ = options_.width;
    windowedHeight_ = options_.height;
    if (!window_ || !context_) {
        SayNoDisplay(std::string("cannot create an OpenGL ES 3.0 window: ") + SDL_GetError());
        return false;
    }
    // Adaptive vsync where the driver has it, plain vsync otherwise.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info(std::string("GL: ") + (version ? version : "?") + " on " + (renderer ? renderer : "?"));
    return true;
}

Vec2 WindowGame::WindowToPixels(int x, int y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return Vec2(static_cast<float>(x) * width_ / std::max(ww, 1), static_cast<float>(y) * height_ / std::max(wh, 1));
}

void WindowGame::ApplyDrawQuality() {
    if (!renderer_) return;
    const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const DrawQuality q = ChooseDrawQuality(options_, gpu ? gpu : "", height_);
    if (q.samples == renderer_->samples() && q.renderScale == renderer_->renderScale()) return;
    renderer_->SetSamples(q.samples);
    renderer_->SetRenderScale(q.renderScale);
    Log::Info("world drawn with " + std::to_string(q.samples) + " samples at " +
              std::to_string(static_cast<int>(std::lround(q.renderScale * 100))) + "% of the screen's pixels");
}

void WindowGame::UpdateDrawableSize() {
    // Everything is laid out from the drawable size (pixels, which a high-DPI
    // screen makes larger than the window's size): the 3D view, the HUD, the
    // touch controls and the game's own view of the camera (stage bounds).
    const int oldWidth = width_, oldHeight = height_;
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    width_ = std::max(width_, 1);
    height_ = std::max(height_, 1);
    if (width_ != oldWidth || height_ != oldHeight)
        Log::Info("window: laid out for " + std::to_string(width_) + " x " + std::to_string(height_) + " pixels");
    const bool portrait = IsPortrait(width_, height_);
    if (portrait != portrait_) {
        Log::Info(portrait ? "window: held upright, the game waits until it is turned" : "window: turned, the game goes on");
        // Nothing stays held while the game waits, as when the window loses focus.
        if (portrait && engine_) LoseFocus();
        portrait_ = portrait;
    }
    touch_.SetScreen(Vec2(width_, height_));
    if (height_ != oldHeight) ApplyDrawQuality();
    if (Scene* scene = engine_ ? engine_->scene() : nullptr)
        for (Camera* c : RenderWorld::Of(*scene).cameras()) c->aspect = static_cast<float>(width_) / height_;
}

void WindowGame::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (full) {
        SDL_SetWindowFullscreen(window_, 0);
        // Back to the size it had: SDL keeps the fullscreen size until the
        // window system reports a change, and one that never saw the window
        // grow (no window manager) reports none, so the layout would stay
        // screen-sized with the right-hand buttons out of the window.
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    } else {
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    UpdateDrawableSize();
}

int WindowGame::FingerPointer(SDL_FingerID finger, bool create) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!create) return -1;
    return fingers_[finger] = nextPointer_++;
}

void WindowGame::PointerDown(int pointer, Vec2 p, bool isTouch) {
    // The overlay appears the first time a finger touches the screen.
    if (portrait_) return;  // the turn card covers the game
    if (isTouch) touch_.visible = true;
    Scene* scene = engine_->scene();
    if (!scene) return;
    if (uiPointers_.Down(*scene, pointer, p, UIScreen::Of(Vec2(width_, height_)))) return;
    if (touch_.visible) touch_.PointerDown(pointer, p);
    touch_.Write(mixer_);
}

void WindowGame::PointerMove(int pointer, Vec2 p) {
    if (portrait_) return;
    Scene* scene = engine_->scene();
    // A finger on the UI (a slider, a control in the layout editor) stays the UI's.
    if (scene && uiPointers_.Move(*scene, pointer, p, UIScreen::Of(Vec2(width_, height_)))) return;
    touch_.PointerMove(pointer, p);
    touch_.Write(mixer_);
}

void WindowGame::PointerUp(int pointer, Vec2 p) {
    if (portrait_) return;
    Scene* scene = engine_->scene();
    if (scene && uiPointers_.Up(*scene, pointer, p, UIScreen::Of(Vec2(width_, height_)),
                                [this](const UIButton& b) { Clicking(b); }))
        return;
    touch_.PointerUp(pointer);
    // Written at once: a tap shorter than a frame must still reach the controls.
    touch_.Write(mixer_);
}

void WindowGame::LoseFocus() {
    // Nothing stays held while the player is away.
    if (devices_) devices_->ReleaseAll();
    touch_.ReleaseAll();
    touch_.Write(mixer_);
    fingers_.clear();
    uiPointers_.Clear(engine_->scene());
}

void WindowGame::HandleEvent(const SDL_Event& e) {
    // The event that stops a replay does nothing else: a key pressed to
    // take over must not also punch.
    const bool press = (e.type == SDL_KEYDOWN && !e.key.repeat) ||
                       (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
                       e.type == SDL_FINGERDOWN || e.type == SDL_CONTROLLERBUTTONDOWN;
    if (replay_ && press) {
        StopReplay("the player took over");
        return;
    }
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; return;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            LoseFocus();
            return;
        case SDL_APP_DIDENTERFOREGROUND: background_ = false; return;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    focusLost_ = true;
                    LoseFocus();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: focusLost_ = false; break;
                case SDL_WINDOWEVENT_MINIMIZED: minimized_ = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: minimized_ = false; break;
#ifdef __EMSCRIPTEN__
                // A browser tab put away or brought back: the page's way of going to the background.
                case SDL_WINDOWEVENT_HIDDEN:
                    background_ = true;
                    LoseFocus();
                    break;
                case SDL_WINDOWEVENT_SHOWN: background_ = false; break;
#endif
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
#if SDL_VERSION_ATLEAST(2, 0, 18)
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another screen may have another pixel density
#endif
                    UpdateDrawableSize();
                    break;
                default: break;
            }
            return;
        case SDL_KEYDOWN: {
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            const SDL_Keycode k = e.key.keysym.sym;
            if (!e.key.repeat && (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER)))) {
                ToggleFullscreen();
                return;
            }
            devices_->Handle(e);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerDown(kMousePointer, WindowToPixels(e.button.x, e.button.y), false);
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                PointerMove(kMousePointer, WindowToPixels(e.motion.x, e.motion.y));
            return;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                PointerUp(kMousePointer, WindowToPixels(e.button.x, e.button.y));
            return;
        case SDL_FINGERDOWN:
            PointerDown(FingerPointer(e.tfinger.fingerId, true), Vec2(e.tfinger.x * width_, e.tfinger.y * height_), true);
            return;
        case SDL_FINGERMOTION:
            if (int p = FingerPointer(e.tfinger.fingerId, false); p >= 0)
                PointerMove(p, Vec2(e.tfinger.x * width_, e.tfinger.y * height_));
            return;
        case SDL_FINGERUP:
            if (int p = FingerPointer(e.tfinger.fingerId, false); p >= 0) {
                fingers_.erase(e.tfinger.fingerId);
                PointerUp(p, Vec2(e.tfinger.x * width_, e.tfinger.y * height_));
            }
            return;
        default:
            // The player took up a pad: the touch overlay makes way until a finger comes back.
            if (DeviceInput::IsPadPress(e) && !options_.touch) touch_.visible = false;
            devices_->Handle(e);
            return;
    }
}

void WindowGame::DrawFrame(Scene& scene) {
    renderer_->Draw(scene, width_, height_);
    RenderStats& stats = renderer_->stats();
    ui_->Begin(width_, height_, &stats);
    ui_->SetTextScale(DataFunctions::OptionOn(Config::PP_LargeText) ? kLargeText : 1.0f);
    ui_->DrawScene(scene, UIScreen::Of(Vec2(width_, height_)));
    // The stick and the action buttons show where the scene lays them out (a
    // fight, training), not on a title screen with nothing for them to drive,
    // and make way while a panel's buttons are up.
    auto* navigation = scene.FindComponent<UINavigation>();
    if (scene.FindComponent<TouchJoystick>() && (!navigation || !navigation->panelUp())) ui_->DrawTouchControls(touch_);
    ui_->EndFrame();
    RenderWorld::Of(scene).stats = stats;
}

void WindowGame::DrawTurnCard() {
    const TurnCard card = TurnCard::LayOut(width_, height_);
    glViewport(0, 0, width_, height_);
    glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ui_->Begin(width_, height_, nullptr);
    const Vec4 light(0.92f, 0.92f, 0.95f, 1.0f);
    ui_->DrawShape({card.phone, light, card.phoneCorner});
    ui_->DrawShape({card.glass, Vec4(0.16f, 0.3f, 0.45f, 1.0f), card.phoneCorner * 0.3f});
    ui_->DrawShape({card.button, Vec4(0.55f, 0.55f, 0.6f, 1.0f), card.button.size().x * 0.5f});
    // Shrunk to fit where a narrow screen leaves too little room for the words.
    auto line = [&](const char* text, float size, Vec2 at, bool bold, const Vec4& color) {
        const float wide = ui_->TextWidth(text, size, bold);
        if (wide > card.widest) size *= card.widest / wide;
        ui_->DrawText(text, size, bold, at, TextAlignment::Center, color, false);
    };
    line(TurnCard::kTitle, card.titleSize, card.titleAt, true, light);
    line(TurnCard::kLine, card.lineSize, card.lineAt, false, Vec4(0.7f, 0.7f, 0.75f, 1.0f));
    ui_->EndFrame();
}

RgbaImage WindowGame::ReadBackBuffer() {
    RgbaImage image;
    image.width = width_;
    image.height = height_;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width_) * height_ * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL reads from the bottom row up; a PNG starts at the top.
    image.pixels.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(raw.data() + (height_ - 1 - y) * row, row, image.pixels.data() + y * row);
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

void WindowGame::OpenSound() {
    if (soundOpened_ || !engine_) return;
    soundOpened_ = true;
    // Heard through the device; without one the game goes on silent (the
    // recording behind the same calls stays).
    if (auto device = OpenMixerAudio(assets_)) engine_->audio().SetBackend(std::move(device));
}

bool WindowGame::Start() {
    start_ = Clock::now();
    Log::SetVerbose(options_.verbose);
    phaseStart_ = start_;
    if (!Open()) {
        exitCode_ = kExitNoDisplay;
        return false;
    }
    Mark("window and GL context");
    fixedTime_ = !options_.screenshot.empty();
    touch_.visible = options_.touch;
#ifdef __EMSCRIPTEN__
    // A phone's page (a coarse pointer: a finger) shows the stick and the
    // buttons from the start; a pad taken up hides them, as on the desktop.
    if (EM_ASM_INT({ return window.matchMedia('(pointer: coarse)').matches ? 1 : 0; })) touch_.visible = true;
#endif
    if (!options_.scenario.empty()) {
        try {
            scenario_ = Scenario::Load(options_.scenario, options_);
        } catch (const ContentError& e) {
            Log::Error(e.what());
            exitCode_ = kExitContent;
            return false;
        }
    }

    if (!options_.replay.empty()) {
        exitCode_ = LoadReplay(options_, replay_, scratch_);
        if (exitCode_ != kExitOk) return false;
    }
    if (!options_.record.empty() && !ChooseFirstScene(options_).level) {
        std::cerr << "pulpstreet: --record records a level: give --level (and --difficulty, --fighter) or --bot\n";
        exitCode_ = kExitUsage;
        return false;
    }

    assets_ = Resources::FindRoot(options_.assetsDir, options_.programPath);
    const std::uint64_t seed = scenario_ ? scenario_->seed : replay_ ? replay_->start().seed : options_.seed;
    engine_ = std::make_unique<Engine>(assets_, seed);
    saves_ = std::make_unique<SaveData>(replay_ ? scratch_->path() : std::filesystem::path(options_.saveDir));
    engine_->bindings().Load(saves_->plain());  // before the first key is read
    devices_.emplace(mixer_, engine_->bindings());
    Mark("engine and saves");
#ifndef __EMSCRIPTEN__
    // A page opens it at its first tap or key instead: one opened before
    // would stay silent, and the browser complains.
    OpenSound();
    Mark("sound");
#endif
    std::string error;
    renderer_ = std::make_unique<Renderer>();
    if (!renderer_->Init(error)) {
        std::cerr << "pulpstreet: renderer: " << error << "\n";
        exitCode_ = kExitNoDisplay;
        return false;
    }
    ApplyDrawQuality();
    Mark("renderer");
    ui_ = std::make_unique<UIRenderer>();
    error.clear();
    if (!ui_->Init(assets_, error)) {
        std::cerr << "pulpstreet: UI renderer: " << error << "\n";
        exitCode_ = kExitNoDisplay;
        return false;
    }
    if (!error.empty()) Log::Error(error);
    Mark("UI renderer");

    UpdateDrawableSize();
    engine_->SetSceneLoadedHook([this](Scene&) { uiPointers_.Clear(nullptr); });
    engine_->SetDrawHook([this](Scene& scene) { DrawFrame(scene); });
    engine_->SetOpenURLHook([](const std::string& url) {
#if SDL_VERSION_ATLEAST(2, 0, 14)
        if (SDL_OpenURL(url.c_str()) != 0) Log::Warning("could not open " + url + ": " + SDL_GetError());
#else
        Log::Warning("could not open " + url + ": this SDL is older than 2.0.14");
#endif
    });
    engine_->SetVibrateHook([this](float strength, float seconds) { devices_->Rumble(strength, seconds); });
    sceneName_ = replay_ ? replay_->start().level.scene : ChooseFirstScene(options_).name;
    // Set before the first scene: a run that starts in a level records it
    // too. A scenario's levels are recorded as well, so that one can watch
    // them again; what it scripts reaches the game as controls, as a player's would.
    engine_->SetSceneBuildHook([this](const std::string& name, std::uint64_t seed) { SceneStarting(name, seed); });
    // A replay puts its controls in, or the level being played is recorded;
    // the clicks between ticks follow the tick they came after.
    engine_->SetInputHook([this] {
        const std::int64_t tick = engine_->time().frameCount;
        if (replay_)
            replay_->Apply(tick, *engine_);
        else if (recorder_.open())
            recorder_.Record(tick, ReadControls(*engine_));
    });
    engine_->SetAfterTickHook([this] {
        if (replay_) replay_->ClickAfter(engine_->time().frameCount, *engine_);
    });
    engine_->SetReplayHooks([this] { return keptWatchable_ && !replay_; }, [this] { watchAsked_ = true; });
    try {
        if (scenario_) {
            scenario_->Begin(*engine_);
        } else if (replay_) {
            StartReplay(*engine_, *saves_, *replay_, options_.replay);
        } else {
            if (!options_.record.empty()) {
                std::string error;
                if (!OpenRecording(recorder_, options_, *saves_, error)) {
                    std::cerr << "pulpstreet: " << error << "\n";
                    exitCode_ = kExitSave;
                    return false;
                }
                recording_ = options_.record;
            }
            StartFromOptions(*engine_, options_);
        }
    } catch (const ContentError& e) {
        Log::Error(e.what());
        exitCode_ = kExitContent;
        return false;
    }
    Mark("first scene");

    bot_ = Bot(options_.seed, options_.botSkill);
    // The bot's hands move once per tick, like a player's.
    if (options_.bot)
        engine_->SetTickHook([this] {
            if (replay_) return;  // a level watched again plays itself
            const long long clicks = recorder_.open() ? ButtonClicks() : 0;
            bot_.Drive(*engine_);
            // The bot pressed an end panel's button (revive, double the oranges):
            // no control either, so the recording holds the ticks before this one.
            if (recorder_.open() && ButtonClicks() != clicks)
                StopRecording(engine_->time().frameCount - 1, "the bot clicked a button");
        });
    if (replay_) Log::Info("replaying " + options_.replay + "; a key, a click or a tap hands the game over");
    frameLimit_ = options_.maxFrames;
    if (scenario_) frameLimit_ = scenario_->frames;
    if (fixedTime_ && frameLimit_ < 0) frameLimit_ = kScreenshotFrames;
    last_ = loopStart_ = Clock::now();
    return true;
}

bool WindowGame::ContentFailed(const std::string& what) {
    Log::Error(what);
    exitCode_ = kExitContent;
    return false;
}

bool WindowGame::Tick() {
    SDL_Event e;
    try {
        // A click or a tap runs game code between ticks, which may meet bad content too.
        while (SDL_PollEvent(&e)) HandleEvent(e);
    } catch (const ContentError& error) {
        return ContentFailed(error.what());
    }
    if (quit_) return false;
    // Laid out for the window as it is now (it may be turned or resized while unfocused).
    UpdateDrawableSize();
    engine_->SetSuspended(paused() || portrait_);
    if (paused()) {
        // The game holds still (its clock untouched); keep the picture alive cheaply.
        if (portrait_)
            DrawTurnCard();
        else if (engine_->scene())
            DrawFrame(*engine_->scene());
        SDL_GL_SwapWindow(window_);
        last_ = Clock::now();
        return true;
    }
    frameStart_ = Clock::now();
    if (portrait_) {
        // Held still behind the card; its clock picks up where it stopped once turned.
        last_ = frameStart_;
        DrawTurnCard();
        return Present();
    }
    if (Scene* scene = engine_->scene()) {
        const TouchJoystick* arrangement = ActiveTouchJoystick(*scene);  // one look through the scene a frame
        touch_.SetLayout(LayoutOf(arrangement));
        touch_.SetTouchLayout(PlacesOf(arrangement));
    }
    const float dt = fixedTime_ ? options_.frameTime : std::chrono::duration<float>(frameStart_ - last_).count();
    last_ = frameStart_;
    try {
        if (watchAsked_) {
            watchAsked_ = false;
            WatchLastLevel();
        }
        // A scripted run takes its input from the script alone.
        if (scenario_) {
            scenario_->BeforeFrame(*engine_, ++scenarioFrame_);
        } else if (!replay_) {
            touch_.Write(mixer_);
            mixer_.Apply(engine_->input());
        }
        engine_->Frame(dt);
        if (!recorder_.open() && exitCode_ != kExitOk) return false;
        if (replay_ && replay_->finished(engine_->time().frameCount)) StopReplay("the recording is over");
        if (!engine_->failure().empty()) return ContentFailed(engine_->failure());
        if (scenario_) scenario_->AfterFrame(*engine_, scenarioFrame_, std::cout);
    } catch (const ContentError& error) {
        return ContentFailed(error.what());
    }
    if (engine_->scene()) drawCalls_ += RenderWorld::Of(*engine_->scene()).stats.drawCalls;
    return Present();
}

bool WindowGame::Present() {
    ++drawn_;
    const bool lastFrame = frameLimit_ >= 0 && drawn_ >= frameLimit_;
    // Read before the swap, which leaves the back buffer undefined; written
    // after it, so the PNG's compression is not counted as start-up.
    std::optional<RgbaImage> shot;
    if (lastFrame && fixedTime_) shot = ReadBackBuffer();
    SDL_GL_SwapWindow(window_);
    if (firstFrameSeconds_ < 0) {
        firstFrameSeconds_ = std::chrono::duration<double>(Clock::now() - start_).count();
        Mark("first frame");
        Log::Info("start-up: " + startUp_);
    }
    if (shot) {
        std::string error;
        if (!WritePng(options_.screenshot, *shot, error)) {
            std::cerr << "pulpstreet: screenshot: " << error << "\n";
            exitCode_ = kExitContent;
            return false;
        }
    }
    return !(lastFrame || engine_->quitRequested());
}

double WindowGame::IdleSeconds() const {
    // A card that does not change needs no more than a few frames a second.
    if (paused() || (portrait_ && !fixedTime_)) return 0.05;
    // A target frame rate caps the loop where vsync does not.
    const int target = engine_->time().targetFrameRate;
    if (target <= 0 || fixedTime_ || options_.maxFrames >= 0) return 0.0;
    const double spent = std::chrono::duration<double>(Clock::now() - frameStart_).count();
    return std::max(0.0, 1.0 / target - spent);
}

void WindowGame::Mark(const char* phase) {
    const Clock::time_point now = Clock::now();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, " %.3f s", std::chrono::duration<double>(now - phaseStart_).count());
    startUp_ += (startUp_.empty() ? "" : ", ") + std::string(phase) + seconds;
    phaseStart_ = now;
}

void WindowGame::StopReplay(const char* why) {
    // What the replay held down is let go; the player's own hands start from nothing.
    engine_->input().Restore({}, {});
    replay_.reset();
    Log::Info(std::string("replay stopped: ") + why);
    if (watchSaves_) EndWatching();
}

void WindowGame::EndWatching() {
    // The level watched goes with its own saves still in place, then the
    // player's come back with the character menu to go on from.
    engine_->NewScene("watched");
    watchSaves_.reset();
    watchFolder_.reset();
    saves_->Bind();
    try {
        engine_->LoadScene("Menu");
    } catch (const ContentError& e) {
        ContentFailed(e.what());
    }
}

void WindowGame::SceneStarting(const std::string& name, std::uint64_t seed) {
    const bool first = scenesStarted_++ == 0;
    // --record's file holds the run's first scene, opened before it.
    if (first && recorder_.open()) {
        keptWatchable_ = true;
        return;
    }
    if (recorder_.open()) StopRecording(engine_->time().frameCount, "the level was left");
    keptWatchable_ = false;
    if (replay_ || name != "Level") return;
    if (!kept_) kept_.emplace("last-level");
    if (kept_->path().empty()) return;  // no room for it: the level cannot be watched again
    ReplayStart start;
    start.seed = seed;
    start.level = {name, GlobalVariables::_level, DataFunctions::StoredDifficulty(), GlobalVariables::_player};
    SnapshotSaves(*saves_, start);
    recording_ = kept_->path() / "level.rep";
    std::string error;
    if (recorder_.Open(recording_, start, error))
        keptWatchable_ = true;
    else
        Log::Warning(error + "; the level cannot be watched again");
}

void WindowGame::Clicking(const UIButton& button) {
    if (!recorder_.open()) return;
    const std::string path = button.object().Path();
    // Played back by its path: one that names another object first cannot be.
    if (engine_->scene()->Find(path) == &button.object())
        recorder_.RecordClick(engine_->time().frameCount, path);
    else
        StopRecording(engine_->time().frameCount, ("\"" + path + "\" was clicked, a button a recording cannot name").c_str());
}

void WindowGame::WatchLastLevel() {
    if (recorder_.open() && !StopRecording(engine_->time().frameCount, "the player watches it")) return;
    if (!keptWatchable_) return;
    try {
        Replay replay = Replay::Load(recording_);
        watchFolder_.emplace("watch");
        if (watchFolder_->path().empty()) {
            Log::Warning("no save folder to watch the level in");
            watchFolder_.reset();
            return;
        }
        // The level goes with the player's saves in place, then the recording's take over.
        engine_->NewScene("watching");
        watchSaves_ = std::make_unique<SaveData>(watchFolder_->path());
        replay_ = std::move(replay);
        engine_->SeedNextScene(replay_->start().seed);
        StartReplay(*engine_, *watchSaves_, *replay_, recording_.string());
        Log::Info("watching the last level; a key, a click or a tap stops it");
    } catch (const ContentError& e) {
        // A recording that cannot be played is no reason to end the game: back
        // to the menu, or, when the level was not torn down yet, where it was.
        Log::Warning(std::string("cannot watch the level again: ") + e.what());
        replay_.reset();
        if (watchSaves_)
            EndWatching();
        else
            watchFolder_.reset();
    }
}

bool WindowGame::StopRecording(std::int64_t ticks, const char* why) {
    // The input hook stays (it may be the caller); with the file closed it records nothing.
    if (!recorder_.open()) return true;
    std::string error;
    if (!recorder_.Finish(ticks, error)) {
        std::cerr << "pulpstreet: " << error << "\n";
        exitCode_ = kExitSave;
        return false;
    }
    Log::Info("recorded " + std::to_string(ticks) + " ticks to " + recording_.string() + " (" + why + ")");
    return true;
}

long long WindowGame::ButtonClicks() const {
    long long clicks = 0;
    if (Scene* scene = engine_->scene())
        for (const UIButton* b : scene->FindComponents<UIButton>(true)) clicks += b->clickCount;
    return clicks;
}

int WindowGame::Finish() {
    if (exitCode_ == kExitOk) StopRecording(engine_->time().frameCount, "the game ended");
    if (exitCode_ != kExitOk) return exitCode_;
    const double loopSeconds = std::chrono::duration<double>(Clock::now() - loopStart_).count();
    Json summary = Json::object();
    summary["frames"] = drawn_;
    summary["ticks"] = engine_->time().frameCount;
    summary["wall_seconds"] = std::chrono::duration<double>(Clock::now() - start_).count();
    summary["fps"] = loopSeconds > 0 ? drawn_ / loopSeconds : 0.0;
    summary["first_frame_seconds"] = firstFrameSeconds_;
    summary["draw_calls_per_frame"] = drawn_ ? static_cast<double>(drawCalls_) / drawn_ : 0.0;
    summary["width"] = width_;
    summary["height"] = height_;
    if (portrait_) summary["portrait"] = true;
    summary["scene"] = engine_->scene() ? engine_->scene()->name() : sceneName_;
    if (!options_.screenshot.empty()) summary["screenshot"] = options_.screenshot;
    const char* gpu = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    summary["renderer"] = gpu ? gpu : "";
    if (renderer_) {
        summary["msaa"] = renderer_->samples();
        summary["render_scale"] = renderer_->renderScale();
    }
    std::cout << summary.dump() << std::endl;
    return kExitOk;
}

#ifdef __EMSCRIPTEN__
Json WindowGame::PageState() {
    Json state = Json::object();
    Scene* scene = engine_ ? engine_->scene() : nullptr;
    state["scene"] = scene ? scene->name() : "";
    state["width"] = width_;
    state["height"] = height_;
    state["portrait"] = portrait_;
    state["paused"] = paused();  // the page's: a hidden tab, the window's focus gone
    state["game_paused"] = engine_ && engine_->time().paused;  // the game's own (its pause menu)
    state["frames"] = drawn_;
    state["sound"] = soundOpened_;
    state["touch_overlay"] = touch_.visible;
    Json buttons = Json::array();
    if (scene && !portrait_) {
        // One entry per pressable button, with the text drawn on it or under it.
        std::map<const UIButton*, std::size_t> index;
        ForEachUIElement(*scene, UIScreen::Of(Vec2(width_, height_)), [&](const UIElement& e) {
            if (!e.button || !e.interactable || !e.blocksInput || e.alpha < kUIMinPressableAlpha) return;
            auto [it, added] = index.try_emplace(e.button, buttons.size());
            if (added) {
                const Vec2 c = e.rect.center();
                Json b = Json::object();
                b["name"] = e.button->object().name();
                b["text"] = "";
                b["focused"] = e.button->focused;  // the ring the arrows move
                b["x"] = c.x;
                b["y"] = c.y;
                buttons.push_back(b);
            }
            Json& b = buttons[it->second];
            if (e.text && b["text"].get<std::string>().empty()) b["text"] = e.text->text;
        });
    }
    state["buttons"] = buttons;
    Json touch = Json::object();
    touch["stick"] = {touch_.stick().home.x, touch_.stick().home.y, touch_.stick().radius};
    for (const TouchControls::Button& b : touch_.buttons())
        touch[std::string(b.label)] = {b.center.x, b.center.y, b.radius};
    state["touch"] = touch;
    if (GamePlayManager* m = scene ? scene->FindComponent<GamePlayManager>(true) : nullptr) {
        Json level = Json::object();
        level["level"] = m->_currentLevel;
        level["enemies_defeated"] = m->_allEnemieCount - m->_currentEnemieCount;
        level["longest_combo"] = m->_combos.longest();
        level["oranges_collected"] = m->_collectedOranges;
        level["damage_taken"] = m->_damageTaken;
        if (m->_playerControl && m->_playerControl->_characterControl) {
            const Vec3 p = m->_playerControl->_characterControl->object().position();
            level["player"] = {p.x, p.y, p.z};
        }
        state["level"] = level;
    }
    if (saves_) {
        ProtectedStore& store = saves_->protectedStore();
        state["total_oranges"] = store.GetInt(std::string(Config::PP_Orange_Count));
        state["unlocked_level"] = store.GetInt(Config::UnlockedLevelKey(DataFunctions::StoredDifficulty()));
    }
    return state;
}

void WindowGame::PressBack() {
    // Down and up at once, queued as SDL's own: the next frame's events take
    // it as the phone's back key, and its input sees one press.
    SDL_Event e{};
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        if (SDL_PushEvent(&e) < 0) Log::Warning(std::string("the back key was lost: ") + SDL_GetError());
    }
}

// The one game the page runs.
std::unique_ptr<WindowGame> pageGame;
#endif

}  // namespace

#ifdef __EMSCRIPTEN__
// The page's query of the game: a JSON text, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pulp_page_state() {
    static std::string text;
    text = pageGame ? pageGame->PageState().dump() : "{}";
    return text.c_str();
}

// The page's first tap or key (see web/shell.html).
extern "C" EMSCRIPTEN_KEEPALIVE void pulp_open_sound() {
    if (pageGame) pageGame->OpenSound();
}

// The browser's back, which the page keeps from leaving it.
extern "C" EMSCRIPTEN_KEEPALIVE void pulp_back() {
    if (pageGame) pageGame->PressBack();
}
#endif

int RunWindowGame(const Options& options) {
#ifdef __EMSCRIPTEN__
    // The browser calls Tick from its animation frame; main returns at once
    // and the game lives on until Tick says it is over.
    std::unique_ptr<WindowGame>& game = pageGame;
    game = std::make_unique<WindowGame>(options);
    if (!game->Start()) return game->exitCode();
    emscripten_set_main_loop([] {
        if (game->Tick()) return;
        emscripten_cancel_main_loop();
        game->Finish();
        game.reset();
    }, 0, false);
    return kExitOk;
#else
    // The desktop loop: the only place that waits.
    WindowGame game(options);
    if (!game.Start()) return game.exitCode();
    while (game.Tick())
        if (const double idle = game.IdleSeconds(); idle > 0.0)
            std::this_thread::sleep_for(std::chrono::duration<double>(idle));
    return game.Finish();
#endif
}

}  // namespace pulp
