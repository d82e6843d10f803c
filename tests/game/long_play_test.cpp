// A long game played by a script through the scene's own frame routines, headless: walking both
// ways into both walls, jumping, firing with Space held and released, hits, one enemy respawn
// every 582 frames, and the end of the game. It checks that the game really played, that every
// frame ends with exactly the surfaces and sound chunks that the scene holds, and that the heap
// stays flat once the game is under way.
//
// The frames run without the game's 1 ms pause, as the benchmark runs them, but for the last
// script cycle, which goes through the scene's own paced frame up to the quit.
//
// GRIMVALE_LONG_PLAY_FRAMES sets the length (100000 by default); the run under valgrind takes a
// short one and leaves the leaks to valgrind.
#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "report/reseau.h"
#include "scene_fixture.h"
#include "support/memory.h"
#include "unpaused_frame.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GRIMVALE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GRIMVALE_ASAN 1
#endif
#ifdef GRIMVALE_ASAN
// From the sanitizer runtime's allocator interface, whose header GCC does not ship.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Live heap bytes, big blocks included: what the allocator has handed out and not had back.
std::size_t live_heap_bytes() {
#ifdef GRIMVALE_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;  // blocks from the heap, and those mapped on their own
#endif
}

// The surfaces and chunks that the game made through the media layer and has not freed. The
// test program is linked with --wrap for the library calls that make and free them.
std::set<const void*>& live_surfaces() {
    static std::set<const void*> surfaces;
    return surfaces;
}
std::set<const void*>& live_chunks() {
    static std::set<const void*> chunks;
    return chunks;
}
}  // namespace

extern "C" {
SDL_Surface* __real_SDL_LoadBMP_RW(SDL_RWops* source, int free_source);
SDL_Surface* __real_TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color colour);
void __real_SDL_FreeSurface(SDL_Surface* surface);
Mix_Chunk* __real_Mix_LoadWAV_RW(SDL_RWops* source, int free_source);
void __real_Mix_FreeChunk(Mix_Chunk* chunk);

SDL_Surface* __wrap_SDL_LoadBMP_RW(SDL_RWops* source, int free_source) {
    SDL_Surface* surface = __real_SDL_LoadBMP_RW(source, free_source);
    if (surface != nullptr) live_surfaces().insert(surface);
    return surface;
}
SDL_Surface* __wrap_TTF_RenderText_Blended(TTF_Font* font, const char* text, SDL_Color colour) {
    SDL_Surface* surface = __real_TTF_RenderText_Blended(font, text, colour);
    if (surface != nullptr) live_surfaces().insert(surface);
    return surface;
}
void __wrap_SDL_FreeSurface(SDL_Surface* surface) {
    // SDL frees a surface when its last reference goes.
    if (surface != nullptr && surface->refcount == 1) live_surfaces().erase(surface);
    __real_SDL_FreeSurface(surface);
}
Mix_Chunk* __wrap_Mix_LoadWAV_RW(SDL_RWops* source, int free_source) {
    Mix_Chunk* chunk = __real_Mix_LoadWAV_RW(source, free_source);
    if (chunk != nullptr) live_chunks().insert(chunk);
    return chunk;
}
void __wrap_Mix_FreeChunk(Mix_Chunk* chunk) {
    live_chunks().erase(chunk);
    __real_Mix_FreeChunk(chunk);
}
}

namespace {
constexpr int default_frames = 100000;
constexpr int heap_warm_up = 10000;  // the heap is compared from this frame on
constexpr int heap_sample_every = 2000;
constexpr int cycle = 1000;  // the script repeats; 1000 and 582 share only 2, so the
                             // enemy meets the script at 291 different phases
constexpr int enemy_pass = 582;
constexpr int paced_frames = cycle;  // the last ones, through the game's own paced frame
constexpr float hero_ground_y = 342.0f;
constexpr float right_wall = 660.0f;
constexpr float left_wall = 70.0f;

// The background, the hero's four sheets, the enemy and the score text; each shot held adds
// its own image. The music is one chunk; each shot held adds its own sound.
constexpr std::size_t scene_surfaces = 7;
constexpr std::size_t scene_chunks = 1;

// Slack of the heap comparison. Every sample is taken at the start of a script cycle, when no
// shot is in flight and the scene holds the same objects; what may still differ is the score
// text, whose surface widens by about 2 KiB for each digit the score gains, and, in the plain
// build, the few freed small blocks that glibc keeps in per-thread caches and counts as in use.
// 64 KiB covers both and is less than what a leak of one byte per frame would add over the
// 90000 frames compared.
constexpr std::size_t heap_slack = 64 * 1024;

int frames_to_play() {
    const char* setting = std::getenv("GRIMVALE_LONG_PLAY_FRAMES");
    return setting != nullptr ? std::atoi(setting) : default_frames;
}

// The player: the key events of frame `f`, pushed before it runs. One cycle walks right into
// the right wall firing and jumping, fires at the wall, walks left jumping over and over, stands
// and fires to the left, walks on into the left wall and fires at it, turns, then stands facing
// right and fires across the whole screen with Space held, let go and pressed again, and rests
// until every shot has gone.
struct MOVE {
    int at;  // frame within the cycle
    SDLKey key;
    bool down;
};
constexpr bool down = true;
constexpr bool up = false;
constexpr MOVE script[] = {
    {0, SDLK_RIGHT, down},   {20, SDLK_SPACE, down},
    {60, SDLK_SPACE, up},    {70, SDLK_UP, down},
    {71, SDLK_UP, up},       {140, SDLK_RIGHT, up},
    {150, SDLK_SPACE, down}, {160, SDLK_SPACE, up},
    {170, SDLK_LEFT, down},  {175, SDLK_SPACE, down},
    {215, SDLK_SPACE, up},   {230, SDLK_UP, down},
    {250, SDLK_UP, up},      {270, SDLK_LEFT, up},
    {275, SDLK_SPACE, down}, {335, SDLK_SPACE, up},
    {340, SDLK_LEFT, down},  {420, SDLK_LEFT, up},
    {430, SDLK_SPACE, down}, {440, SDLK_SPACE, up},
    {450, SDLK_RIGHT, down}, {451, SDLK_RIGHT, up},
    {460, SDLK_SPACE, down}, {580, SDLK_SPACE, up},
    {580, SDLK_SPACE, down},  // let go and pressed again: fires at once
    {760, SDLK_SPACE, up},   {780, SDLK_SPACE, down},
    {780, SDLK_SPACE, up},  // a tap inside one frame
    {820, SDLK_UP, down},    {821, SDLK_UP, up},
};
constexpr int mouse_motion_at = 900;

void play(int f) {
    for (const MOVE& move : script) {
        if (move.at == f % cycle) push_key(move.key, move.down);
    }
    if (f % cycle == mouse_motion_at) push_mouse_motion();
}

std::size_t shots_held(const AFFICHER& scene) {
    const auto& list = scene.l_gprojectiles;
    const auto& recent = scene.l_gprojectile_recent;
    const bool recent_apart = recent && std::find(list.begin(), list.end(), recent) == list.end();
    return list.size() + (recent_apart ? 1 : 0);
}

// What the game did over the run.
struct PLAY_RECORD {
    int frames = 0;
    int respawns = 0;
    int hits = 0;
    int shots_fired = 0;
    int shots_fired_left = 0;
    int jumping_frames = 0;
    int steps_right = 0;
    int steps_left = 0;
    int right_wall_reached = 0;
    int left_wall_reached = 0;
    std::size_t most_shots_held = 0;
};

class LongPlay : public ::testing::Test {
protected:
    void SetUp() override {
        live_surfaces().clear();
        live_chunks().clear();
        MEMORY().full_collect();
        scene = std::make_unique<AFFICHER>();
        scene->initialisation();
    }
    void TearDown() override {
        if (scene) shut_down(scene);
    }

    // After each frame: nothing waits for a release, and the game holds exactly the surfaces
    // and chunks of the scene and of its shots.
    ::testing::AssertionResult frame_ends_clean(int f) const {
        const std::size_t shots = shots_held(*scene);
        if (MEMORY::waiting() != 0) {
            return ::testing::AssertionFailure()
                   << MEMORY::waiting() << " let-go objects outlived frame " << f;
        }
        if (live_surfaces().size() != scene_surfaces + shots ||
            live_chunks().size() != scene_chunks + shots) {
            return ::testing::AssertionFailure()
                   << "after frame " << f << ": " << live_surfaces().size() << " surfaces and "
                   << live_chunks().size() << " chunks live for " << shots << " shots held";
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<AFFICHER> scene;
    QUIT_REQUEST quit;
};

TEST_F(LongPlay, TheGamePlaysOnWithFlatMemoryAndEndsCleanly) {
    const int total = frames_to_play();
    ASSERT_GE(total, 2 * enemy_pass);
    PLAY_RECORD record;
    std::vector<std::size_t> heap;  // samples from the warm-up on
    std::size_t heap_at_warm_up = 0;
    int last_sample = 0;
    const auto start = std::chrono::steady_clock::now();
    const GENTILPROJECTILE* recent = nullptr;

    // Before frame f (or after the last one, f = total).
    auto sample_heap = [&](int f) {
        if (f % cycle != 0 || f < heap_warm_up || (f - heap_warm_up) % heap_sample_every != 0) {
            return;
        }
        EXPECT_TRUE(scene->l_gprojectiles.empty()) << "shots in flight at frame " << f;
        heap.push_back(live_heap_bytes());
        if (f == heap_warm_up) heap_at_warm_up = heap.back();
        last_sample = f;
    };

    for (int f = 0; f < total; ++f) {
        sample_heap(f);
        play(f);
        if (f == total - 1) push_close_request();

        const float enemy_x = scene->l_enemy->x;
        const float hero_x = scene->l_korvik->x;
        const int32_t score = scene->l_objet_score->point;
        if (f < total - paced_frames) {
            unpaused_frame(*scene, quit);
        } else {
            scene->frame(quit);
        }
        ++record.frames;
        ASSERT_EQ(quit.quit_requested, f == total - 1) << "frame " << f;
        ASSERT_TRUE(frame_ends_clean(f));

        const AFFICHER& s = *scene;
        if (s.l_enemy->x == 600.0f && enemy_x == -220.0f) ++record.respawns;
        const int32_t gained = s.l_objet_score->point - score;
        ASSERT_TRUE(gained >= 0 && gained % 5 == 0) << "frame " << f << " scored " << gained;
        record.hits += gained / 5;
        if (s.l_gprojectile_recent.get() != recent) {
            recent = s.l_gprojectile_recent.get();
            ++record.shots_fired;
            if (!recent->direction_projectile_droite) ++record.shots_fired_left;
        }
        if (s.l_korvik->y < hero_ground_y) ++record.jumping_frames;
        if (s.l_korvik->x > hero_x) ++record.steps_right;
        if (s.l_korvik->x < hero_x) ++record.steps_left;
        if (s.l_korvik->x >= right_wall && hero_x < right_wall) ++record.right_wall_reached;
        if (s.l_korvik->x <= left_wall && hero_x > left_wall) ++record.left_wall_reached;
        record.most_shots_held = std::max(record.most_shots_held, shots_held(s));
    }
    sample_heap(total);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // The end of the game; with nobody on the score server's port the report says so.
    const int32_t final_score = scene->l_objet_score->point;
    ::testing::internal::CaptureStdout();
    scene->fin();
    const std::string report = ::testing::internal::GetCapturedStdout();
    scene->invariant();
    const std::string host = score_server_host;
    EXPECT_TRUE(report == "Ne peut pas se connecter a l'adresse " + host + ":" +
                              std::to_string(score_server_port) + ".\n" ||
                report == "Erreur: Adresse " + host + " non reconnue!\n")
        << report;
    shut_down(scene);
    EXPECT_TRUE(live_surfaces().empty()) << live_surfaces().size() << " surfaces outlived the game";
    EXPECT_TRUE(live_chunks().empty()) << live_chunks().size() << " chunks outlived the game";

    std::cout << "frames " << record.frames << " in " << seconds << " s; score " << final_score
              << " from " << record.hits << " hits; " << record.respawns << " respawns; "
              << record.shots_fired << " shots (" << record.shots_fired_left << " to the left), "
              << "at most " << record.most_shots_held << " held; hero at the right wall "
              << record.right_wall_reached << " times, at the left " << record.left_wall_reached
              << ", " << record.steps_right << " steps right, " << record.steps_left << " left, "
              << record.jumping_frames << " frames in the air\n";

    EXPECT_EQ(record.respawns, total / enemy_pass);
    EXPECT_GT(record.hits, total / cycle * 5);
    EXPECT_EQ(final_score, 5 * record.hits);
    EXPECT_GT(record.shots_fired, total / cycle * 60);
    EXPECT_GT(record.shots_fired_left, total / cycle * 10);
    EXPECT_GE(record.right_wall_reached, total / cycle);
    EXPECT_GE(record.left_wall_reached, total / cycle);
    EXPECT_GT(record.steps_right, total / cycle * 50);
    EXPECT_GT(record.steps_left, total / cycle * 50);
    EXPECT_GT(record.jumping_frames, total / cycle * 40);

    if (total >= heap_warm_up + heap_sample_every) {
        ASSERT_GE(heap.size(), 2u);
        const auto [lowest, highest] = std::minmax_element(heap.begin(), heap.end());
        std::cout << "live heap: " << heap_at_warm_up << " bytes at frame " << heap_warm_up << ", "
                  << heap.back() << " at frame " << last_sample << "; " << heap.size()
                  << " samples from " << *lowest << " to " << *highest << "\n";
        EXPECT_LE(*highest - *lowest, heap_slack) << "the heap grew as the game went on";
    }
}

}  // namespace
