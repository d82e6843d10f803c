// How the real game ends: by the player's Escape or close request, and when something is wrong:
// broken or missing data files, no display, no sound card, an interrupt, and each way a score
// server can misbehave. Every row runs the game from a private copy of its data, with a
// deadline, and checks its exit status, its messages, that no signal or sanitizer ended it, and
// whether the score reached the server.
#include <SDL.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "e2e/game_session.h"
#include "report/loopback.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
namespace fs = std::filesystem;

const std::vector<std::string> game_files{"background.bmp",
                                          "enemy1.bmp",
                                          "projectile1.bmp",
                                          "projectile2.bmp",
                                          "korvikanimation.bmp",
                                          "korvikanimation2.bmp",
                                          "korviksaute.bmp",
                                          "korviksaute2.bmp",
                                          "music.wav",
                                          "pew.wav",
                                          "comic.ttf"};

const std::string unreachable_message = std::string("Ne peut pas se connecter a l'adresse ") +
                                        E2E_SCORE_SERVER_HOST + ":" +
                                        std::to_string(E2E_SCORE_SERVER_PORT) + ".\n";
const std::string orderly_shutdown = "TTF_Quit\nSDL_Quit\n";

// The game's data files, copied into a folder of the test's own that the game starts from.
class DATA_FOLDER {
public:
    DATA_FOLDER() {
        char pattern[] = "/tmp/grimvale-data-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            throw std::runtime_error("cannot make a data folder");
        }
        folder = pattern;
        for (const std::string& name : game_files) {
            fs::copy_file(fs::path(GRIMVALE_DATA_DIR) / name, folder / name);
        }
    }
    ~DATA_FOLDER() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    DATA_FOLDER(const DATA_FOLDER&) = delete;
    DATA_FOLDER& operator=(const DATA_FOLDER&) = delete;

    std::string path() const { return folder.string(); }
    std::string file(const std::string& name) const { return (folder / name).string(); }

private:
    fs::path folder;
};

using PREPARE = std::function<void(const DATA_FOLDER&)>;

PREPARE missing(const std::string& name) {
    return [name](const DATA_FOLDER& data) { fs::remove(data.file(name)); };
}

PREPARE replaced_by_text(const std::string& name, const std::string& text) {
    return [name, text](const DATA_FOLDER& data) { std::ofstream(data.file(name)) << text; };
}

PREPARE replaced_by_file(const std::string& name, const std::string& other) {
    return [name, other](const DATA_FOLDER& data) {
        fs::copy_file(data.file(other), data.file(name), fs::copy_options::overwrite_existing);
    };
}

PREPARE cut_to_half(const std::string& name) {
    return [name](const DATA_FOLDER& data) {
        fs::resize_file(data.file(name), fs::file_size(data.file(name)) / 2);
    };
}

// A WAV whose header is whole but names an encoding that no loader knows.
PREPARE unknown_wav_encoding(const std::string& name) {
    return [name](const DATA_FOLDER& data) {
        constexpr std::streamoff encoding_offset = 20;  // in the "fmt " chunk right after RIFF
        std::fstream wav(data.file(name), std::ios::in | std::ios::out | std::ios::binary);
        wav.seekp(encoding_offset);
        wav.write("\x77\x77", 2);
    };
}

// The sheet cut down to its first `width` columns.
PREPARE narrowed(const std::string& name, int width) {
    return [name, width](const DATA_FOLDER& data) {
        using SURFACE = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
        const SURFACE whole(SDL_LoadBMP(data.file(name).c_str()), &SDL_FreeSurface);
        if (!whole) {
            throw std::runtime_error("cannot load " + name + ": " + SDL_GetError());
        }
        const SDL_PixelFormat& format = *whole->format;
        const SURFACE cut(
            SDL_CreateRGBSurface(SDL_SWSURFACE, width, whole->h, format.BitsPerPixel, format.Rmask,
                                 format.Gmask, format.Bmask, format.Amask),
            &SDL_FreeSurface);
        // Row by row, as the bytes are: a blit could blend through the alpha channel.
        const auto row_bytes = static_cast<std::size_t>(width) * format.BytesPerPixel;
        for (int y = 0; y < whole->h; ++y) {
            std::memcpy(static_cast<uint8_t*>(cut->pixels) + y * cut->pitch,
                        static_cast<const uint8_t*>(whole->pixels) + y * whole->pitch, row_bytes);
        }
        if (SDL_SaveBMP(cut.get(), data.file(name).c_str()) != 0) {
            throw std::runtime_error("cannot write " + name + ": " + SDL_GetError());
        }
    };
}

// How long the system lets a connection attempt go unanswered: the first wait of 1 s, doubled
// at each retry.
struct SYN_LIMIT {
    int retries;
    DURATION most() const { return DURATION{((2 << retries) - 1) * 1000}; }
};

// One retry: the attempt ends after the first wait and the doubled second one, about 3 s
// instead of the kernel's 2 minutes. The setting belongs to the test's own network, where the
// test may change it even without root.
constexpr SYN_LIMIT few_syn_retries{1};
constexpr int last_retry = few_syn_retries.retries;

// Empty, or why the setting could not be made.
std::string set_syn_retries(SYN_LIMIT limit) {
    const std::string text = std::to_string(limit.retries) + "\n";
    const DESCRIPTOR setting(::open("/proc/sys/net/ipv4/tcp_syn_retries", O_WRONLY | O_CLOEXEC));
    if (setting.get() < 0 ||
        ::write(setting.get(), text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return std::strerror(errno);
    }
    return "";
}

// One line of a /proc/.../net/tcp table.
struct TCP_SOCKET {
    std::string local;
    std::string remote;
    int state = 0;
    unsigned long receive_queue = 0;  // for a listener: the connections waiting to be accepted
    int retransmits = 0;              // for a connection attempt: its SYNs sent again so far
};
constexpr int syn_sent = 0x02;
constexpr int listening = 0x0A;

std::vector<TCP_SOCKET> tcp_sockets(const std::string& table) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the column names
    std::vector<TCP_SOCKET> sockets;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string slot, queues, timer;
        TCP_SOCKET socket;
        fields >> slot >> socket.local >> socket.remote >> std::hex >> socket.state >> queues >>
            timer >> socket.retransmits;
        socket.receive_queue = std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16);
        sockets.push_back(socket);
    }
    return sockets;
}

// The score server's address as the tables write it.
std::string score_server_in_tables() {
    char text[16];
    std::snprintf(text, sizeof text, "%08X:%04X", htonl(INADDR_LOOPBACK),
                  static_cast<unsigned>(E2E_SCORE_SERVER_PORT));
    return text;
}

bool any_socket(const std::string& table, const std::function<bool(const TCP_SOCKET&)>& test) {
    for (const TCP_SOCKET& socket : tcp_sockets(table)) {
        if (test(socket)) {
            return true;
        }
    }
    return false;
}

std::optional<std::vector<uint8_t>> read_to_end(int fd) {
    std::vector<uint8_t> bytes;
    pollfd ready{fd, POLLIN, 0};
    while (::poll(&ready, 1, static_cast<int>(patience.count())) == 1) {
        uint8_t chunk[64];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        if (got == 0) {
            return bytes;
        }
        if (got < 0) {
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    return std::nullopt;
}

// What is at the score server's address when the game reports.
enum class SERVER {
    READS,          // accepts and reads the score
    NOBODY,         // nothing listens: the connection is refused
    RESETS,         // accepts and resets the connection before the score comes
    NEVER_READS,    // accepts and never reads
    NEVER_ANSWERS,  // its queue is full, so the game's attempt gets no answer at all
};

// Plays the score server's part in one of those ways.
class SERVER_SIDE {
public:
    explicit SERVER_SIDE(SERVER what) : behaviour(what) {
        constexpr int queue_of_one = 0;  // the kernel takes one more than the backlog
        switch (behaviour) {
            case SERVER::READS:
                reader = std::make_unique<SCORE_SERVER>();
                break;
            case SERVER::NOBODY:
                break;
            case SERVER::RESETS:
            case SERVER::NEVER_READS:
                listener = std::make_unique<LOOPBACK_PORT>(LOOPBACK_PORT::LISTENING,
                                                           E2E_SCORE_SERVER_PORT);
                break;
            case SERVER::NEVER_ANSWERS:
                listener = std::make_unique<LOOPBACK_PORT>(LOOPBACK_PORT::LISTENING,
                                                           E2E_SCORE_SERVER_PORT, queue_of_one);
                fill_queue();
                break;
        }
    }

    // While the game reports: what the server does then.
    void serve(const CHILD_PROCESS& game) {
        switch (behaviour) {
            case SERVER::RESETS:
                listener->accept_one().reset_connection();
                break;
            case SERVER::NEVER_READS:
                held = listener->accept_one();
                break;
            case SERVER::NEVER_ANSWERS:
                // The game waits on its attempt until the system gives up: a socket of its own
                // still sending its SYN when the system's last wait has run out (its count of
                // resent SYNs then passes the retries allowed, just before the system drops it).
                attempt_seen = wait_until(
                    [&] {
                        return any_socket("/proc/" + std::to_string(game.id()) + "/net/tcp",
                                          [](const TCP_SOCKET& socket) {
                                              return socket.remote == score_server_in_tables() &&
                                                     socket.state == syn_sent &&
                                                     socket.retransmits > last_retry;
                                          });
                    },
                    patience);
                break;
            case SERVER::READS:
            case SERVER::NOBODY:
                break;
        }
    }

    bool attempt_was_seen() const { return attempt_seen; }

    // After the game's end: the score it sent, if it reached the server.
    std::optional<std::vector<uint8_t>> score() {
        if (reader) {
            return reader->connection_waiting() ? reader->receive() : std::nullopt;
        }
        if (held.get() >= 0) {
            return read_to_end(held.get());
        }
        return std::nullopt;
    }

private:
    void fill_queue() {
        filler = DESCRIPTOR(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(E2E_SCORE_SERVER_PORT);
        server.sin_addr = loopback_address();
        ::connect(filler.get(), reinterpret_cast<const sockaddr*>(&server), sizeof server);
        const bool full = wait_until(
            [] {
                return any_socket("/proc/self/net/tcp", [](const TCP_SOCKET& socket) {
                    return socket.local == score_server_in_tables() && socket.state == listening &&
                           socket.receive_queue >= 1;
                });
            },
            patience);
        if (!full) {
            throw std::runtime_error("the listener's queue did not fill");
        }
    }

    SERVER behaviour;
    std::unique_ptr<SCORE_SERVER> reader;
    std::unique_ptr<LOOPBACK_PORT> listener;
    DESCRIPTOR filler;
    DESCRIPTOR held;
    bool attempt_seen = false;
};

// What the player does once the game shows its first frame.
enum class PLAY {
    NOTHING,        // none: the game ends during its set-up
    QUIT,           // Escape
    CLOSE,          // the window manager's close request
    FIRE_AND_QUIT,  // Space until a shot flies, then Escape
    FIRE,           // Space, facing right; the game must end by itself
    FIRE_LEFT,      // walk to the right wall, turn, Space; the game must end by itself
    WALK_AND_QUIT,  // walk right until the hero has left its start, then Escape
    INTERRUPT,      // SIGINT
    TERMINATE,      // SIGTERM
};

bool fires(PLAY play) {
    return play == PLAY::FIRE_AND_QUIT || play == PLAY::FIRE || play == PLAY::FIRE_LEFT;
}

struct CASE {
    std::string name;
    PREPARE prepare;                   // nothing: the data as the build made it
    std::vector<std::string> setting;  // "NAME=value" for the game's environment
    PLAY play = PLAY::QUIT;
    SERVER server = SERVER::READS;
    int exit_status = 0;
    std::vector<std::string> on_stderr;  // what the failure report says; empty: nothing at all
    std::string on_stdout;
    bool score_reported = true;
    bool display = true;
    std::optional<std::string> shutdown_calls;  // TTF_Quit and SDL_Quit, in the order made
};

// gtest names a row by this rather than by its bytes.
void PrintTo(const CASE& row, std::ostream* out) { *out << row.name; }

std::string test_name(const std::string& text) {
    std::string name = text;
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            c = '_';
        }
    }
    return name;
}

// A file that the set-up cannot do without: the game stops at once and names it.
CASE ends_at_setup(const std::string& name, PREPARE prepare, const std::string& file,
                   const std::string& reason) {
    CASE row;
    row.name = name;
    row.prepare = std::move(prepare);
    row.play = PLAY::NOTHING;
    row.exit_status = 1;
    row.on_stderr = {"\"" + file + "\"", reason};
    row.score_reported = false;
    return row;
}

// Something the game does without: it plays on to the player's quit and reports the score.
CASE plays_on(const std::string& name, PREPARE prepare, PLAY play) {
    CASE row;
    row.name = name;
    row.prepare = std::move(prepare);
    row.play = play;
    return row;
}

// A shot image that cannot be loaded ends the game when a shot is fired.
CASE ends_on_fire(const std::string& file, PLAY play) {
    CASE row =
        ends_at_setup("Missing_" + test_name(file), missing(file), file, "Couldn't open " + file);
    row.play = play;
    return row;
}

std::vector<CASE> cases() {
    std::vector<CASE> rows;
    for (const char* file :
         {"background.bmp", "enemy1.bmp", "korvikanimation.bmp", "korvikanimation2.bmp",
          "korviksaute.bmp", "korviksaute2.bmp", "comic.ttf"}) {
        rows.push_back(ends_at_setup("Missing_" + test_name(file), missing(file), file,
                                     std::string("Couldn't open ") + file));
    }
    rows.push_back(ends_on_fire("projectile1.bmp", PLAY::FIRE));
    rows.push_back(ends_on_fire("projectile2.bmp", PLAY::FIRE_LEFT));
    rows.push_back(plays_on("Missing_music_wav", missing("music.wav"), PLAY::QUIT));
    rows.push_back(plays_on("Missing_pew_wav", missing("pew.wav"), PLAY::FIRE_AND_QUIT));

    rows.push_back(ends_at_setup("TruncatedBmp", cut_to_half("korviksaute.bmp"), "korviksaute.bmp",
                                 "Error reading from datastream"));
    rows.push_back(ends_at_setup("FontUnderABmpName", replaced_by_file("enemy1.bmp", "comic.ttf"),
                                 "enemy1.bmp", "File is not a Windows BMP file"));
    rows.push_back(ends_at_setup("CorruptFont", replaced_by_text("comic.ttf", "not a font\n"),
                                 "comic.ttf", "Couldn't load font file"));
    // Frames past the sheet's edge are clipped away by the blit: the hero walks on, unseen.
    rows.push_back(plays_on("WalkingSheetNarrowerThanItsFrames",
                            narrowed("korvikanimation.bmp", 500), PLAY::WALK_AND_QUIT));
    rows.push_back(
        plays_on("MusicOfUnknownEncoding", unknown_wav_encoding("music.wav"), PLAY::QUIT));
    rows.push_back(plays_on("ShotSoundThatIsNoWav", replaced_by_text("pew.wav", "not a sound\n"),
                            PLAY::FIRE_AND_QUIT));

    CASE no_display;
    no_display.name = "NoDisplay";
    // Without X, SDL would fall back to drawing in the terminal: a desktop whose display
    // server is gone is what this case means.
    no_display.setting = {"SDL_VIDEODRIVER=x11"};
    no_display.display = false;
    no_display.play = PLAY::NOTHING;
    no_display.exit_status = 1;
    no_display.on_stderr = {"cannot start SDL video", "No available video device"};
    no_display.score_reported = false;
    rows.push_back(no_display);

    CASE no_sound_card = plays_on("NoAudioDevice", nullptr, PLAY::FIRE_AND_QUIT);
    no_sound_card.setting = {"SDL_AUDIODRIVER=no_such_driver"};
    rows.push_back(no_sound_card);

    for (const auto& [name, action, signal_name] :
         {std::tuple{"Interrupt", PLAY::INTERRUPT, "SIGINT"},
          std::tuple{"Termination", PLAY::TERMINATE, "SIGTERM"}}) {
        CASE interrupted;
        interrupted.name = name;
        interrupted.play = action;
        interrupted.exit_status = 1;
        interrupted.on_stderr = {signal_name};
        interrupted.score_reported = false;
        rows.push_back(interrupted);
    }

    CASE quit = plays_on("QuitWithEscape", nullptr, PLAY::QUIT);
    quit.shutdown_calls = orderly_shutdown;
    rows.push_back(quit);

    CASE close = plays_on("CloseRequest", nullptr, PLAY::CLOSE);
    close.shutdown_calls = orderly_shutdown;
    rows.push_back(close);

    CASE refused = plays_on("ServerRefuses", nullptr, PLAY::QUIT);
    refused.server = SERVER::NOBODY;
    refused.on_stdout = unreachable_message;
    refused.score_reported = false;
    rows.push_back(refused);

    CASE reset = plays_on("ServerResets", nullptr, PLAY::QUIT);
    reset.server = SERVER::RESETS;
    reset.exit_status = 1;
    reset.on_stderr = {"sending the score failed", "RESEAU.make"};
    reset.score_reported = false;
    reset.shutdown_calls = "";  // a failed send skips the rest of the end, the shutdown too
    rows.push_back(reset);

    CASE unread = plays_on("ServerNeverReads", nullptr, PLAY::QUIT);
    unread.server = SERVER::NEVER_READS;
    rows.push_back(unread);

    CASE silent = plays_on("ServerNeverAnswers", nullptr, PLAY::QUIT);
    silent.server = SERVER::NEVER_ANSWERS;
    silent.on_stdout = unreachable_message;
    silent.score_reported = false;
    rows.push_back(silent);
    return rows;
}

// Replaces or adds a variable of the game's environment.
void set_variable(LAUNCH& launch, const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('=') + 1);
    auto& set = launch.set;
    set.erase(std::remove_if(set.begin(), set.end(),
                             [&](const std::string& old) { return old.rfind(name, 0) == 0; }),
              set.end());
    set.push_back(entry);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Does what the row's player does; returns once the game is left to end by itself.
void play(PLAY what, CHILD_PROCESS& game, const std::string& display, const std::string& name) {
    if (what == PLAY::NOTHING) {
        return;
    }
    const ARTWORK art;
    const GAME_WINDOW window(display, "Grimvale");
    auto seen = [&](const std::function<bool(const IMAGE&)>& condition, const std::string& step) {
        if (!window.wait_for_screen(condition, name + "_" + step)) {
            throw std::runtime_error("never saw " + step);
        }
    };
    seen([&](const IMAGE& screen) { return art.background_from(screen, STAGE::below_sprites); },
         "first_frame");
    const int shot_row = STAGE::hero_start.y + STAGE::shot_offset.y;
    const AREA hero_start{STAGE::hero_start.x, STAGE::hero_start.y, 120, 94};
    switch (what) {
        case PLAY::QUIT:
            window.tap("Escape");
            break;
        case PLAY::CLOSE:
            window.request_close();
            break;
        case PLAY::FIRE_AND_QUIT:
            window.press("space");
            seen([&](const IMAGE& screen) { return !art.shots(screen, shot_row).empty(); }, "shot");
            window.release("space");
            window.tap("Escape");
            break;
        case PLAY::FIRE:
            window.press("space");
            break;
        case PLAY::FIRE_LEFT:
            // At the start the left wall holds the hero, who could not turn.
            window.press("Right");
            seen(
                [&](const IMAGE& screen) {
                    return art.hero_walking(screen, STAGE::right_wall_stop, FACING::RIGHT);
                },
                "right_wall");
            window.release("Right");
            window.press("Left");
            window.press("space");
            break;
        case PLAY::WALK_AND_QUIT:
            window.press("Right");
            seen([&](const IMAGE& screen) { return screen.same_in(art.background(), hero_start); },
                 "hero_gone_from_start");
            window.release("Right");
            window.tap("Escape");
            break;
        case PLAY::INTERRUPT:
            game.send_signal(SIGINT);
            break;
        case PLAY::TERMINATE:
            game.send_signal(SIGTERM);
            break;
        case PLAY::NOTHING:
            break;
    }
}

class FailureMatrix : public ::testing::TestWithParam<CASE> {};

TEST_P(FailureMatrix, EndsAsTheRulesSay) {
    const CASE& row = GetParam();
    if (row.server == SERVER::NEVER_ANSWERS) {
        const std::string why = set_syn_retries(few_syn_retries);
        if (!why.empty()) {
            FAIL() << "cannot set tcp_syn_retries in the test's own network: " << why;
        }
    }
    const DATA_FOLDER data;
    if (row.prepare) {
        row.prepare(data);
    }
    std::optional<X_SERVER> x_server;
    if (row.display) {
        x_server.emplace();
    }
    const std::string display = x_server ? x_server->display() : "";
    SERVER_SIDE server_side(row.server);

    LAUNCH launch = game_launch(display);
    launch.directory = data.path();
    for (const std::string& entry : row.setting) {
        set_variable(launch, entry);
    }
    const std::string call_log = data.file("calls.log");
    if (row.shutdown_calls || row.server == SERVER::RESETS) {
        set_variable(launch, std::string("LD_PRELOAD=") + E2E_CALL_SHIM);
        set_variable(launch, "GRIMVALE_E2E_CALL_LOG=" + call_log);
    }
    if (row.server == SERVER::RESETS) {
        set_variable(launch, "GRIMVALE_E2E_HOLD_PORT=" + std::to_string(E2E_SCORE_SERVER_PORT));
    }

    CHILD_PROCESS game(launch);
    play(row.play, game, display, row.name);
    server_side.serve(game);
    const DURATION deadline =
        row.server == SERVER::NEVER_ANSWERS ? few_syn_retries.most() * 3 / 2 + patience : patience;
    const ENDING ending = game.wait_for_end(deadline);

    ASSERT_TRUE(ending.ended) << "still running " << deadline.count() << " ms after the last step";
    EXPECT_EQ(ending.killing_signal, 0) << ending << "\n" << game.errors();
    EXPECT_EQ(ending.exit_status, row.exit_status) << ending << "\n" << game.errors();
    const std::string errors = game.errors();
    if (row.on_stderr.empty()) {
        EXPECT_EQ(errors, "");
    } else {
        for (const std::string& part : row.on_stderr) {
            EXPECT_THAT(errors, HasSubstr(part));
        }
        EXPECT_THAT(errors, HasSubstr("THE_MAKER.make"));  // the chain of routines, to the top
        EXPECT_THAT(errors, Not(HasSubstr("Sanitizer")));
        EXPECT_THAT(errors, Not(HasSubstr("runtime error")));
    }
    EXPECT_EQ(game.output(), row.on_stdout);

    const auto score = server_side.score();
    if (row.score_reported) {
        ASSERT_TRUE(score.has_value()) << "no score reached the server";
        ASSERT_EQ(score->size(), 4u);
        if (!fires(row.play)) {
            EXPECT_EQ(score_from(*score), 0);  // the score of a game without a hit
        }
    } else {
        EXPECT_FALSE(score.has_value()) << "a score reached the server";
    }
    if (row.shutdown_calls) {
        EXPECT_EQ(read_file(call_log), *row.shutdown_calls);
    }
    if (row.server == SERVER::NEVER_ANSWERS) {
        EXPECT_TRUE(server_side.attempt_was_seen())
            << "the game did not wait on its attempt until the system's last retry";
    }
}

INSTANTIATE_TEST_SUITE_P(Game, FailureMatrix, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<CASE>& row) { return row.param.name; });
}  // namespace
