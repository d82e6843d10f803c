// The hero's shot: made in front of the hero by its facing, with its own keyed image and a
// 26 x 20 box whatever the image's size, then flying 9 pixels a move.
#include "sprites/gentilprojectile.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "media/headless.h"
#include "sprites/hero_sheets.h"
#include "sprites/korvik.h"

namespace {
constexpr uint8_t right_tag = 21;
constexpr uint8_t left_tag = 22;

class Shot : public fixture::HEADLESS {
protected:
    void SetUp() override {
        HEADLESS::SetUp();
        hero_sheets::write_all();
        // Neither of the box's size, so that the box cannot have come from the image.
        write_image("projectile1.bmp", 30, 14, right_tag);
        write_image("projectile2.bmp", 33, 12, left_tag);
        hero.make();
    }
    static void write_image(const char* name, int width, int height, uint8_t tag) {
        fixture::write_bmp(name, width, height, [tag](int x, int) {
            return x == 0 ? fixture::magenta : fixture::column_colour(x, tag);
        });
    }
    KORVIK hero;
};
}  // namespace

TEST_F(Shot, StandsInFrontOfTheHeroByItsFacingAndFliesThatWay) {
    const struct {
        bool facing_right;
        float hero_x, hero_y;
        float x, y;         // where the shot stands
        float moved_x;      // after its first move
        int width, height;  // its image, whole
        uint8_t tag;
    } cases[] = {{true, 50.0f, 342.0f, 162.0f, 368.0f, 171.0f, 30, 14, right_tag},
                 {false, 98.0f, 342.0f, 78.0f, 368.0f, 69.0f, 33, 12, left_tag},
                 {true, 300.0f, 266.0f, 412.0f, 292.0f, 421.0f, 30, 14, right_tag}};  // jumping
    for (const auto& c : cases) {
        hero.l_direction_droite = c.facing_right;
        hero.x = c.hero_x;
        hero.y = c.hero_y;
        GENTILPROJECTILE shot;
        shot.maker(hero);
        EXPECT_EQ(shot.x, c.x);
        EXPECT_EQ(shot.y, c.y);
        EXPECT_EQ(shot.w, 26.0f);
        EXPECT_EQ(shot.h, 20.0f);
        EXPECT_EQ(shot.direction_projectile_droite, c.facing_right);
        EXPECT_EQ(shot.chemin_gentil_droite, "projectile1.bmp");
        EXPECT_EQ(shot.chemin_gentil_gauche, "projectile2.bmp");
        ASSERT_NE(shot.ptr, nullptr);
        EXPECT_EQ(fixture::pixel(shot.ptr, 1, 0).b, c.tag) << "the image of its facing";
        EXPECT_NE(shot.ptr->flags & SDL_SRCCOLORKEY, 0u);
        EXPECT_EQ(shot.x_rect, 0);
        EXPECT_EQ(shot.y_rect, 0);
        EXPECT_EQ(shot.w_rect, c.width);
        EXPECT_EQ(shot.h_rect, c.height);

        c.facing_right ? shot.bouger_droite() : shot.bouger_gauche();
        EXPECT_EQ(shot.x, c.moved_x);
        EXPECT_EQ(shot.y, c.y);
    }
}
