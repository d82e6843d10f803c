// The media layer's constants, the events it polls and the chain of accessors to a key symbol.
#include <SDL.h>
#include <gtest/gtest.h>

#include "media/handles.h"
#include "media/headless.h"
#include "media/rapper.h"
#include "pushed_events.h"

namespace {
using fixture::HEADLESS;

// Any type other than SDL_KEYDOWN pushes a key-up. A refused push reports SDL's error.
void push_key(uint8_t type, SDLKey key) {
    ASSERT_TRUE(pushed(key_event(key, type == SDL_KEYDOWN))) << SDL_GetError();
}

// Walks the accessor chain from the event to its keyboard part, then to its keysym, then to sym.
int32_t symbol_of(SDL_Event* event) {
    return RAPPER::get_sym_from_keysym(
        RAPPER::get_keysym_from_keyboardevent(RAPPER::get_key_from_event(event)));
}

using Events = HEADLESS;
}  // namespace

// The wrapper's constants must equal SDL's. sizeof_sdl_event must match the compiled SDL_Event so
// that allocate_record makes room for any event the poll writes.
TEST(MediaConstants, HoldTheLibraryValues) {
    EXPECT_EQ(RAPPER::sdl_init_video(), 32u);
    EXPECT_EQ(RAPPER::sdl_init_audio(), 16u);
    EXPECT_EQ(RAPPER::sdl_swsurface(), 0u);
    EXPECT_EQ(RAPPER::sdl_keydown_const(), 2);
    EXPECT_EQ(RAPPER::sdl_keyup_const(), 3);
    EXPECT_EQ(RAPPER::sdl_quit_const(), 12);
    EXPECT_EQ(RAPPER::sdlk_space_const(), 32);
    EXPECT_EQ(RAPPER::sdlk_escape_const(), 27);
    EXPECT_EQ(RAPPER::sdlk_up_const(), 273);
    EXPECT_EQ(RAPPER::sdlk_right_const(), 275);
    EXPECT_EQ(RAPPER::sdlk_left_const(), 276);
    EXPECT_EQ(RAPPER::sizeof_sdl_event(), static_cast<int32_t>(sizeof(SDL_Event)));
}

// For each key a down and an up are pushed and then polled back in the same order, each carrying
// the key's symbol. After all five keys the queue is empty and the poll returns 0.
TEST_F(Events, EachKeyReadsBackThroughTheAccessorChain) {
    const struct {
        SDLKey key;
        int32_t symbol;
        int32_t (*constant)();
    } keys[] = {{SDLK_LEFT, 276, RAPPER::sdlk_left_const},
                {SDLK_RIGHT, 275, RAPPER::sdlk_right_const},
                {SDLK_UP, 273, RAPPER::sdlk_up_const},
                {SDLK_SPACE, 32, RAPPER::sdlk_space_const},
                {SDLK_ESCAPE, 27, RAPPER::sdlk_escape_const}};
    auto event = RAPPER::allocate_record<SDL_Event>(RAPPER::sizeof_sdl_event());
    for (const auto& k : keys) {
        push_key(SDL_KEYDOWN, k.key);
        push_key(SDL_KEYUP, k.key);
        for (uint8_t type : {RAPPER::sdl_keydown_const(), RAPPER::sdl_keyup_const()}) {
            ASSERT_EQ(RAPPER::sdl_pollevent(event.get()), 1);
            EXPECT_EQ(RAPPER::get_type_from_sdl_event(event.get()), type);
            EXPECT_EQ(symbol_of(event.get()), k.symbol);
            // Checking against both the literal and the wrapper's constant ties that constant to
            // the value SDL actually reports.
            EXPECT_EQ(symbol_of(event.get()), k.constant());
        }
    }
    EXPECT_EQ(RAPPER::sdl_pollevent(event.get()), 0);
}

TEST_F(Events, TheCloseRequestReadsTwelve) {
    ASSERT_TRUE(pushed(event_of_type(SDL_QUIT)));
    auto event = RAPPER::allocate_record<SDL_Event>(RAPPER::sizeof_sdl_event());
    ASSERT_EQ(RAPPER::sdl_pollevent(event.get()), 1);
    EXPECT_EQ(RAPPER::get_type_from_sdl_event(event.get()), 12);
    EXPECT_EQ(RAPPER::get_type_from_sdl_event(event.get()), RAPPER::sdl_quit_const());
}

// The accessors give pointers into the event record itself: key starts where the record starts and
// keysym lies wholly inside it. A keysym pointer taken once therefore reads each new event that
// sdl_pollevent writes into the record.
TEST_F(Events, TheAccessorsGiveAddressesInsideTheRecordThatSeeTheNextPoll) {
    auto event = RAPPER::allocate_record<SDL_Event>(RAPPER::sizeof_sdl_event());
    SDL_KeyboardEvent* key = RAPPER::get_key_from_event(event.get());
    SDL_keysym* keysym = RAPPER::get_keysym_from_keyboardevent(key);
    EXPECT_EQ(static_cast<void*>(key), static_cast<void*>(event.get()));
    const auto* first = reinterpret_cast<const char*>(event.get());
    const auto* at = reinterpret_cast<const char*>(keysym);
    EXPECT_TRUE(at > first && at + sizeof(SDL_keysym) <= first + sizeof(SDL_Event));

    // Right is pressed, then Escape released. The same keysym pointer reads 275 after the first
    // poll and 27 after the second.
    push_key(SDL_KEYDOWN, SDLK_RIGHT);
    push_key(SDL_KEYUP, SDLK_ESCAPE);
    ASSERT_EQ(RAPPER::sdl_pollevent(event.get()), 1);
    EXPECT_EQ(RAPPER::get_sym_from_keysym(keysym), 275);
    ASSERT_EQ(RAPPER::sdl_pollevent(event.get()), 1);
    EXPECT_EQ(RAPPER::get_sym_from_keysym(keysym), 27);
    EXPECT_EQ(RAPPER::get_type_from_sdl_event(event.get()), RAPPER::sdl_keyup_const());
}
