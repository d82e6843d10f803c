// The frame benchmark. bench/run runs each mode in a fresh process, under SDL's dummy video
// driver or in an X server, and prints the table; every mode prints name=value lines.
//   frames [rounds] [block]  a game frame without its 1 ms pause against a bare frame (the
//                            background blitted over the whole window, then a flip), timed
//                            one frame at a time in alternating blocks
//   play [frames]            the game's own loop, pause included: frames per second, then the
//                            peak memory of the whole run
//   startup [runs]           fresh processes, from their start to the end of their first flip
//   window [runs]            in an X server: the real game, from its start to its first
//                            picture there, and its peak memory after a few seconds of play
#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "game/afficher.h"
#include "measures.h"
#include "media/rapper.h"
#include "real_window.h"
#include "scripted_player.h"
#include "sound/sound_manager.h"
#include "support/failure.h"
#include "support/interrupt.h"
#include "support/memory.h"
#include "unpaused_frame.h"

namespace {
constexpr int warm_up_frames = 240;
constexpr int points_per_hit = 5;

// The scene set up from data/ as the game sets it up, and shut down as the game shuts down
// but for the end of the game, whose score report would look for a score server.
class SCENE_RUN {
public:
    SCENE_RUN() : held(std::make_unique<AFFICHER>()) { held->initialisation(); }
    ~SCENE_RUN() {
        SOUND_MANAGER::stop_audio();
        held.reset();
        MEMORY().full_collect();
        RAPPER::ttf_quit();
        RAPPER::sdl_quit();
    }
    SCENE_RUN(const SCENE_RUN&) = delete;
    SCENE_RUN& operator=(const SCENE_RUN&) = delete;

    AFFICHER& scene() { return *held; }

private:
    std::unique_ptr<AFFICHER> held;
};

void bare_frame(SDL_Surface* background, SDL_Surface* screen) {
    SDL_BlitSurface(background, nullptr, screen, nullptr);
    SDL_Flip(screen);
}

// What the scripted player made the timed frames do, to show that the load is the game's.
class LOAD {
public:
    void after_frame(const AFFICHER& scene) {
        in_flight += static_cast<double>(scene.l_gprojectiles.size());
        ++frames;
        if (scene.l_gprojectile_recent.get() != last_shot) {
            last_shot = scene.l_gprojectile_recent.get();
            ++fired;
        }
        if (scene.l_enemy->x > enemy_x) {
            ++respawns;  // the enemy only ever moves left, but for its respawn
        }
        enemy_x = scene.l_enemy->x;
    }
    void report_all(const AFFICHER& scene) const {
        report("shots_in_flight", in_flight / frames);
        report("shots_fired", fired);
        report("hits", scene.l_objet_score->point / points_per_hit);
        report("respawns", respawns);
        report("frames_played", frames);
    }

private:
    double in_flight = 0;
    double frames = 0;
    const void* last_shot = nullptr;
    double fired = 0;
    double respawns = 0;
    float enemy_x = 1e9f;
};

void report_video(SDL_Surface* screen) {
    char driver[64] = "?";
    SDL_VideoDriverName(driver, sizeof driver);
    report("driver", driver);
    report("window_bpp", screen->format->BitsPerPixel);
    // Differs from the window's when SDL draws into a shadow and converts it at every flip.
    report("display_bpp", SDL_GetVideoInfo()->vfmt->BitsPerPixel);
}

int frames_mode(int rounds, int block) {
    SCENE_RUN run;
    AFFICHER& scene = run.scene();
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> background(
        SDL_LoadBMP("background.bmp"), &SDL_FreeSurface);  // loaded as the game loads it
    check(background != nullptr, "cannot load background.bmp");
    report_video(scene.l_screen);

    SCRIPTED_PLAYER player;
    QUIT_REQUEST quit;
    LOAD load;
    SAMPLES bare;
    SAMPLES game;
    auto timed_game_frame = [&] {
        player.before_frame();
        const auto start = CLOCK::now();
        unpaused_frame(scene, quit);
        const double spent = microseconds(CLOCK::now() - start);
        load.after_frame(scene);
        return spent;
    };
    auto timed_bare_frame = [&] {
        const auto start = CLOCK::now();
        bare_frame(background.get(), scene.l_screen);
        return microseconds(CLOCK::now() - start);
    };
    for (int i = 0; i < warm_up_frames; ++i) {
        timed_bare_frame();
        timed_game_frame();
    }
    // Alternating blocks, so that a slower spell of a shared machine weighs on both alike.
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < block; ++i) bare.add(timed_bare_frame());
        for (int i = 0; i < block; ++i) game.add(timed_game_frame());
    }
    check(!quit.quit_requested, "the scripted player never quits");
    report("bare_median_us", bare.median());
    report("bare_mean_us", bare.mean());
    report("game_median_us", game.median());
    report("game_mean_us", game.mean());
    report("game_p95_us", game.quantile(0.95));
    report("ratio", game.median() / bare.median());
    report("fps_unpaused", 1e6 / game.mean());
    load.report_all(scene);
    return 0;
}

int play_mode(int frame_count) {
    {
        SCENE_RUN run;
        AFFICHER& scene = run.scene();
        SCRIPTED_PLAYER player;
        QUIT_REQUEST quit;
        const auto start = CLOCK::now();
        for (int i = 0; i < frame_count; ++i) {
            player.before_frame();
            scene.frame(quit);
        }
        const double spent = microseconds(CLOCK::now() - start);
        report("fps_paused", frame_count * 1e6 / spent);
        report("frame_paused_us", spent / frame_count);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    report("peak_rss_kib", static_cast<double>(usage.ru_maxrss));
    return 0;
}

// A fresh process, started by startup_mode at `started` (CLOCK's nanoseconds): the game's set-up
// and first frame, with the times it reached main, the end of the set-up and the first flip.
int first_frame_mode(const std::string& started, int64_t at_main) {
    install_interrupt_handlers();  // as the game does before SDL starts
    int64_t initialised = 0;
    int64_t flipped = 0;
    {
        SCENE_RUN run;
        initialised = nanoseconds_now();
        QUIT_REQUEST quit;
        unpaused_frame(run.scene(), quit);
        flipped = nanoseconds_now();
    }
    std::printf("%s %lld %lld %lld\n", started.c_str(), static_cast<long long>(at_main),
                static_cast<long long>(initialised), static_cast<long long>(flipped));
    return 0;
}

int startup_mode(const std::string& self, int runs) {
    SAMPLES to_main;
    SAMPLES set_up;
    SAMPLES first_frame;
    SAMPLES total;
    for (int r = 0; r < runs; ++r) {
        int channel[2];
        check(pipe(channel) == 0, "cannot make a pipe");
        const int64_t started = nanoseconds_now();
        const pid_t child = spawn({self, "first-frame", std::to_string(started)}, GRIMVALE_DATA_DIR,
                                  {}, channel[1]);
        close(channel[1]);
        std::string line;
        char buffer[256];
        ssize_t got = 0;
        while ((got = read(channel[0], buffer, sizeof buffer)) > 0) {
            line.append(buffer, static_cast<std::size_t>(got));
        }
        close(channel[0]);
        const CHILD_END end = wait_for(child);
        long long at[4] = {0, 0, 0, 0};
        check(end.status == 0 && std::sscanf(line.c_str(), "%lld %lld %lld %lld", &at[0], &at[1],
                                             &at[2], &at[3]) == 4,
              "the first-frame process failed");
        to_main.add(static_cast<double>(at[1] - at[0]) / 1e6);
        set_up.add(static_cast<double>(at[2] - at[1]) / 1e6);
        first_frame.add(static_cast<double>(at[3] - at[2]) / 1e6);
        total.add(static_cast<double>(at[3] - at[0]) / 1e6);
    }
    report("startup_to_main_ms", to_main.median());
    report("startup_initialisation_ms", set_up.median());
    report("startup_first_frame_ms", first_frame.median());
    report("startup_total_ms", total.median());
    report("startup_total_min_ms", total.quantile(0.0));
    report("startup_total_max_ms", total.quantile(1.0));
    return 0;
}

int number(int argc, char** argv, int position, int otherwise) {
    return argc > position ? std::atoi(argv[position]) : otherwise;
}
}  // namespace

int main(int argc, char** argv) {
    const int64_t at_main = nanoseconds_now();
    const std::string mode = argc > 1 ? argv[1] : "";
    try {
        if (mode == "first-frame" && argc > 2) return first_frame_mode(argv[2], at_main);
        check(chdir(GRIMVALE_DATA_DIR) == 0, "cannot enter the data folder");
        if (mode == "frames")
            return frames_mode(number(argc, argv, 2, 10), number(argc, argv, 3, 240));
        if (mode == "play") return play_mode(number(argc, argv, 2, 3000));
        if (mode == "startup") return startup_mode("/proc/self/exe", number(argc, argv, 2, 7));
        if (mode == "window") return window_mode(GRIMVALE_BINARY, number(argc, argv, 2, 5));
    } catch (const std::exception& failure) {
        std::fputs(failure_report(failure.what()).c_str(), stderr);
        return 1;
    }
    std::fputs("usage: grimvale_bench frames|play|startup|window [count...]\n", stderr);
    return 2;
}
