/*
 * Sets up the scene tests: a temporary working directory filled with generated flat-colour images,
 * a copied font and generated sounds, a fresh scene per test, and frame helpers that re-pin the
 * enemy and check the shots after every frame. SetUp fills the directory before making the scene,
 * so the scene loads its files from there. TearDown and restart release the watched shot surfaces
 * before shut_down destroys the scene and quits the libraries. SHOT_WATCH adds one reference to
 * each shot's surface, so after a frame a refcount above 1 means the game still holds that shot.
 */
#include "scene_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "pushed_events.h"
#include "sound/sound_manager.h"
#include "support/failure.h"
#include "support/memory.h"

namespace {
constexpr RGB hero_colour{200, 200, 0};
// The upper bound on frames_until_quit, whatever cap the caller asks for.
constexpr int frames_per_test_cap = 100000;

struct IMAGE {
    const char* name;
    int w, h;
    RGB c;
};
// The smallest sizes the game's frames ask of each image.
constexpr IMAGE images[] = {
    {"background.bmp", 840, 640, background_colour},
    {"enemy1.bmp", 225, 150, enemy_colour},
    {"projectile1.bmp", 26, 20, shot_right_colour},
    {"projectile2.bmp", 26, 20, shot_left_colour},
    {"korvikanimation.bmp", 1920, 94, hero_colour},
    {"korvikanimation2.bmp", 1920, 94, hero_colour},
    {"korviksaute.bmp", 2280, 130, hero_colour},
    {"korviksaute2.bmp", 2280, 130, hero_colour},
};

bool omits(std::initializer_list<std::string> omitted, const std::string& name) {
    for (const auto& o : omitted) {
        if (o == name) return true;
    }
    return false;
}

// Each image is one flat colour in 32-bit pixels with no alpha mask. It is saved under its bare
// name in the current directory, which is the data directory by this point.
void write_image(const IMAGE& image) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, image.w, image.h, 32, 0x00FF0000,
                                          0x0000FF00, 0x000000FF, 0);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, image.c.r, image.c.g, image.c.b));
    EXPECT_EQ(SDL_SaveBMP(s, image.name), 0) << image.name;
    SDL_FreeSurface(s);
}

void put_le(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A short burst of 16-bit stereo PCM at the device's rate.
void write_wav(const char* name) {
    // 2205 frames at 22050 Hz make a tenth of a second, and each frame holds two 16-bit samples.
    // So data_bytes is 8820, and the RIFF size, 36 + 8820, counts everything after the first 8
    // bytes.
    constexpr uint32_t rate = 22050, frames = 2205, channels = 2, bytes_per_frame = 4;
    const uint32_t data_bytes = frames * bytes_per_frame;
    std::ofstream out(name, std::ios::binary);
    out.write("RIFF", 4);
    put_le(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put_le(out, 16, 4);
    put_le(out, 1, 2);  // PCM
    put_le(out, channels, 2);
    put_le(out, rate, 4);
    // The byte rate is 22050 × 4 = 88200, followed by a block align of 4 and 16 bits per sample.
    put_le(out, rate * bytes_per_frame, 4);
    put_le(out, bytes_per_frame, 2);
    put_le(out, 16, 2);
    out.write("data", 4);
    put_le(out, data_bytes, 4);
    // The samples form a sawtooth that rises by 400 and repeats every 50 samples.
    for (uint32_t i = 0; i < frames * channels; ++i) put_le(out, (i % 50) * 400, 2);
}

// Whether the top-left corner of `a` holds the pixels of `b`, in the same format.
bool shows_at_origin(SDL_Surface* a, SDL_Surface* b) {
    // It is also false when the pixel sizes differ, so the row comparison below only runs on rows
    // of the same layout.
    if (a == nullptr || b == nullptr || a->w < b->w || a->h < b->h ||
        a->format->BytesPerPixel != b->format->BytesPerPixel) {
        return false;
    }
    // Only b's width of each row is compared, stepping each surface by its own pitch, so row
    // padding and any part of a beyond b are ignored.
    const auto row = static_cast<std::size_t>(b->w * b->format->BytesPerPixel);
    for (int y = 0; y < b->h; ++y) {
        if (std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<Uint8*>(b->pixels) + y * b->pitch, row) != 0) {
            return false;
        }
    }
    return true;
}

// Requiring equal sizes on top of shows_at_origin turns the corner check into a whole-surface
// comparison.
bool same_pixels(SDL_Surface* a, SDL_Surface* b) {
    return a != nullptr && b != nullptr && a->w == b->w && a->h == b->h && shows_at_origin(a, b);
}
}  // namespace

DATA_DIR::DATA_DIR(std::initializer_list<std::string> omitted) {
    char here[4096];
    // previous lets the destructor return here. If getcwd fails, it falls back to the relative
    // ".".
    previous = getcwd(here, sizeof here) != nullptr ? here : ".";
    char pattern[] = "/tmp/grimvale_scene_XXXXXX";
    // mkdtemp replaces the X characters in place and creates the directory. The process then works
    // inside it, so the scene finds its files by bare name.
    path = mkdtemp(pattern);
    std::filesystem::current_path(path);
    for (const IMAGE& image : images) {
        if (!omits(omitted, image.name)) write_image(image);
    }
    if (!omits(omitted, "comic.ttf")) {
        // The font is the system DejaVu Sans, copied under the name the scene loads, so that font
        // file must exist at this path.
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "comic.ttf");
    }
    for (const char* sound : {"music.wav", "pew.wav"}) {
        if (!omits(omitted, sound)) write_wav(sound);
    }
}

// Goes back to the former directory before removing the temporary one and everything in it.
DATA_DIR::~DATA_DIR() {
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(path);
}

SHOT_WATCH::~SHOT_WATCH() { release_all(); }

// The extra reference keeps the surface's memory readable after the game frees its own, so
// after_frame can still read the refcount. The entry records the firing frame, and released starts
// at 0.
void SHOT_WATCH::track(const std::shared_ptr<GENTILPROJECTILE>& shot, int frame) {
    ASSERT_NE(shot->ptr, nullptr);
    ++shot->ptr->refcount;
    shots.push_back({shot, shot->ptr, frame, 0});
}

// A most recent shot that is not yet watched gets tracked at this frame. Then, for every watched
// shot, the game still holding it (a live weak pointer) must match its surface having more than
// the watch's own reference. The first frame where the surface is no longer alive is recorded as
// released.
void SHOT_WATCH::after_frame(const AFFICHER& scene, int frame) {
    EXPECT_EQ(MEMORY::waiting(), 0u) << "let-go objects outlived frame " << frame;
    const auto& recent = scene.l_gprojectile_recent;
    const bool known = std::any_of(shots.begin(), shots.end(),
                                   [&](const WATCHED& w) { return w.held.lock() == recent; });
    if (recent && !known) track(recent, frame);
    for (std::size_t i = 0; i < shots.size(); ++i) {
        WATCHED& w = shots[i];
        const bool held = !w.held.expired();
        const bool alive = w.surface->refcount > 1;
        EXPECT_EQ(held, alive) << "shot " << i << " after frame " << frame
                               << (held ? ": released while held" : ": let go but not released");
        EXPECT_GE(w.surface->refcount, 1) << "shot " << i << " freed its surface twice";
        // Once set, released keeps that first frame; later frames never overwrite it.
        if (!alive && w.released == 0) w.released = frame;
    }
}

void SHOT_WATCH::release_all() {
    // Drops the one reference that track added for each shot.
    for (WATCHED& w : shots) SDL_FreeSurface(w.surface);
    shots.clear();
}

std::vector<int> SHOT_WATCH::firing_frames() const {
    std::vector<int> frames;
    for (const WATCHED& w : shots) frames.push_back(w.fired);
    return frames;
}

void SceneTest::SetUp() {
    // The dummy drivers run the scene headless. The last setenv argument, 0, leaves any driver
    // already set in the environment alone.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ROUTINE::clear_trail();
    // Clearing the trail and collecting first keeps objects left by an earlier test out of this
    // test's counts.
    MEMORY().full_collect();
    data.emplace();
    scene = std::make_unique<AFFICHER>();
    scene->initialisation();
    pin_enemy(600.0f, 450.0f);  // below every shot of these tests: none hits unless asked
}

// Releases the watched surfaces before the old scene goes, then resets quit and the frame counter
// so the new scene starts like a fresh test. The data directory and the enemy pin are kept.
void SceneTest::restart() {
    watch.release_all();
    shut_down(scene);
    scene = std::make_unique<AFFICHER>();
    scene->initialisation();
    quit = QUIT_REQUEST{};
    frame_number = 0;
}

void SceneTest::TearDown() {
    watch.release_all();
    shut_down(scene);
    data.reset();
}

// Audio stops before the scene is destroyed, and a full collect frees what the scene let go. Only
// after that are the font and video libraries quit.
void shut_down(std::unique_ptr<AFFICHER>& scene) {
    SOUND_MANAGER::stop_audio();
    scene.reset();
    MEMORY().full_collect();
    RAPPER::ttf_quit();
    RAPPER::sdl_quit();
}

// Before each frame, a pinned enemy is put back at its place with count 0, so it never walks away
// or respawns. Frame numbers start at 1 and are what the watch records.
void SceneTest::frame() {
    if (pinned) {
        scene->l_enemy->x = pinned->first;
        scene->l_enemy->y = pinned->second;
        scene->l_enemy->count = 0;
    }
    ++frame_number;
    scene->frame(quit);
    watch.after_frame(*scene, frame_number);
}

void SceneTest::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// Always runs at least one frame, even if quit is already requested. It stops at the frame that
// sets the request or at the cap, and returns how many frames ran.
int SceneTest::frames_until_quit(int cap) {
    int run = 0;
    do {
        frame();
        ++run;
    } while (!quit.quit_requested && run < std::min(cap, frames_per_test_cap));
    return run;
}

void SceneTest::pin_enemy(float x, float y) { pinned = std::make_pair(x, y); }

// Puts a shot straight into the scene's list, optionally as the most recent one, and tracks it at
// the current frame number. The watch therefore does not track it a second time as a new shot.
GENTILPROJECTILE* SceneTest::add_shot(float x, float y, bool flies_right, bool most_recent) {
    auto shot = MEMORY::make_shared_held<GENTILPROJECTILE>();
    shot->maker(*scene->l_korvik);
    if (flies_right) {
        shot->assigne_direction_droite();
    } else {
        shot->assigne_direction_gauche();
    }
    shot->x = x;
    shot->y = y;
    scene->l_gprojectiles.push_back(shot);
    if (most_recent) scene->l_gprojectile_recent = shot;
    watch.track(shot, frame_number);
    return shot.get();
}

// Assumes 4 bytes per pixel and coordinates inside the screen.
Uint32 SceneTest::screen_pixel(int x, int y) const {
    SDL_Surface* s = scene->l_screen;
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4);
}

Uint32 SceneTest::colour(RGB c) const { return SDL_MapRGB(scene->l_screen->format, c.r, c.g, c.b); }

// Renders the line again with the text's own font and colour. The text object must have that exact
// size and pixels, and the screen's top-left corner must show that render blended over the
// background colour.
bool SceneTest::score_line_shows(const std::string& line) const {
    const TEXTE& text = *scene->l_texte;
    RAPPER::SURFACE_HANDLE expected(
        RAPPER::ttf_rendertext_blended(text.ttf_font, line.c_str(), text.sdl_color));
    if (expected == nullptr || text.w_rect != expected->w || text.h_rect != expected->h ||
        !same_pixels(text.ptr, expected.get())) {
        return false;
    }
    // What the window shows at its top-left corner: that text blended over the background.
    SDL_PixelFormat* format = scene->l_screen->format;
    RAPPER::SURFACE_HANDLE drawn(SDL_CreateRGBSurface(SDL_SWSURFACE, expected->w, expected->h,
                                                      format->BitsPerPixel, format->Rmask,
                                                      format->Gmask, format->Bmask, format->Amask));
    SDL_FillRect(drawn.get(), nullptr, colour(background_colour));
    SDL_BlitSurface(expected.get(), nullptr, drawn.get(), nullptr);
    return shows_at_origin(scene->l_screen, drawn.get());
}

void push_key(SDLKey sym, bool down) { ASSERT_TRUE(pushed(key_event(sym, down))); }

void push_close_request() { ASSERT_TRUE(pushed(event_of_type(SDL_QUIT))); }

void push_mouse_motion() {
    SDL_Event e = event_of_type(SDL_MOUSEMOTION);
    e.motion.x = 100;
    e.motion.y = 100;
    ASSERT_TRUE(pushed(e));
}
