#pragma once
// A headless scene run one frame at a time from a scratch directory of small data files,
// with helpers to push events, place shots, read pixels and watch when shots are released.
#include <SDL.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/afficher.h"

// Solid colours of the fixture images, so that one pixel tells which sprite is drawn there.
struct RGB {
    Uint8 r, g, b;
};
constexpr RGB background_colour{0, 0, 80};
constexpr RGB enemy_colour{0, 200, 0};
constexpr RGB shot_right_colour{220, 0, 0};
constexpr RGB shot_left_colour{220, 120, 0};

// A scratch working directory holding every data file the game opens, each of the minimum
// size, but those named in `omitted`. The process works in it while the object lives.
class DATA_DIR {
public:
    explicit DATA_DIR(std::initializer_list<std::string> omitted = {});
    ~DATA_DIR();
    DATA_DIR(const DATA_DIR&) = delete;
    DATA_DIR& operator=(const DATA_DIR&) = delete;

private:
    std::string path;
    std::string previous;
};

// Follows every shot the scene fires (or a test places) and checks after each frame that a
// shot's surface is alive exactly while the list or the most recent shot holds it, and that
// nothing waits for a full release between frames. Each watched surface carries one extra
// reference, so the game's release shows as a drop of its count rather than as freed memory.
class SHOT_WATCH {
public:
    ~SHOT_WATCH();
    void track(const std::shared_ptr<GENTILPROJECTILE>& shot, int frame);
    void after_frame(const AFFICHER& scene, int frame);
    void release_all();

    std::size_t count() const { return shots.size(); }
    int fired_in(std::size_t shot) const { return shots.at(shot).fired; }
    int released_in(std::size_t shot) const { return shots.at(shot).released; }  // 0: alive
    std::vector<int> firing_frames() const;

private:
    struct WATCHED {
        std::weak_ptr<GENTILPROJECTILE> held;
        SDL_Surface* surface;
        int fired;
        int released;
    };
    std::vector<WATCHED> shots;
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new scene in place of the current one, as at the start of a test.
    void restart();

    // Runs one frame; the enemy is first put back where pin_enemy placed it, if anywhere.
    void frame();
    void frames(int count);
    // Frames until the quit request is raised, at most `cap`, as the game's own loop runs them.
    int frames_until_quit(int cap);

    // Keeps the enemy at (x, y) with its counter reset, so that it never moves.
    void pin_enemy(float x, float y);
    void unpin_enemy() { pinned.reset(); }

    // A shot made from the hero as the game makes it, then placed; returned unowned.
    GENTILPROJECTILE* add_shot(float x, float y, bool flies_right, bool most_recent);

    Uint32 screen_pixel(int x, int y) const;
    Uint32 colour(RGB c) const;
    bool shows(int x, int y, RGB c) const { return screen_pixel(x, y) == colour(c); }
    // Whether the score text holds exactly what rendering `line` with its font gives, and the
    // screen shows it, drawn that frame over the background at the top-left corner.
    bool score_line_shows(const std::string& line) const;

    std::optional<DATA_DIR> data;
    std::unique_ptr<AFFICHER> scene;
    QUIT_REQUEST quit;
    SHOT_WATCH watch;
    int frame_number = 0;

private:
    std::optional<std::pair<float, float>> pinned;
};

void push_key(SDLKey sym, bool down);
inline void press(SDLKey sym) { push_key(sym, true); }
inline void release(SDLKey sym) { push_key(sym, false); }
void push_close_request();
void push_mouse_motion();

// Everything a test started: audio, the scene's objects, SDL_ttf and SDL.
void shut_down(std::unique_ptr<AFFICHER>& scene);
