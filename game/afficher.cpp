/*
 * Runs the game's scene. initialisation starts SDL and SDL_ttf, opens the window and builds the
 * background, hero, score, enemy, music and text objects. frame then runs a fixed sequence of
 * steps, and finition flips the screen and pauses. Key events set held-key flags that the
 * movement, wall, pose and shooting steps read later in the same frame, and QUIT_REQUEST carries
 * the quit state from drain_events and escape_test to the loop in make. Shots are shared pointers
 * kept in l_gprojectiles, with the newest also held in l_gprojectile_recent, and the fire lock
 * l_projectile_state decides when a new shot may be made.
 */
#include "game/afficher.h"

#include "report/reseau.h"
#include "support/failure.h"
#include "support/interrupt.h"

namespace {
constexpr const char* title = "Grimvale";
constexpr int32_t window_width = 840;
constexpr int32_t window_height = 640;
constexpr int32_t window_bpp = 32;
constexpr uint32_t frame_pause_ms = 1;
constexpr int32_t points_per_hit = 5;
constexpr float respawn_x = -225.0f;
constexpr int32_t jump_steps = 20;
constexpr float right_wall = 660.0f;
constexpr float left_wall = 70.0f;
constexpr float screen_right = 840.0f;
constexpr float screen_left = 0.0f;
constexpr float lock_distance_right = 150.0f;
constexpr float lock_distance_left = 60.0f;

// The 32-bit score wraps past its largest value rather than overflowing, and then shows
// negative.
int32_t score_after_hit(int32_t point) {
    // Adds in unsigned arithmetic, where wrapping is defined. For example, 2147483645 plus 5 comes
    // back as -2147483646.
    return static_cast<int32_t>(static_cast<uint32_t>(point) + static_cast<uint32_t>(points_per_hit));
}
}  // namespace

// Runs frames until a quit event or Escape sets quit_requested. At least one frame always runs.
// The invariant is checked only after fin.
void AFFICHER::make() {
    ROUTINE routine("AFFICHER.make");
    initialisation();
    QUIT_REQUEST quit;
    do {
        frame(quit);
    } while (!quit.quit_requested);
    fin();
    invariant();
}

// Must run before any frame, because it sets l_screen and event, which every frame uses. It resets
// the jump counter and the shot list. A failure to start SDL, SDL_ttf, the window or the event
// record stops it through check, with SDL's error text.
void AFFICHER::initialisation() {
    ROUTINE routine("AFFICHER.initialisation");
    l_count = 0;
    l_memoire = MEMORY();
    l_gprojectiles.clear();
    l_titre = title;
    l_titre_c = l_titre;
    check(RAPPER::sdl_init(RAPPER::sdl_init_video()) == 0, "cannot start SDL video: ",
          RAPPER::sdl_geterror);
    check(RAPPER::ttf_init() == 0, "cannot start SDL_ttf: ", RAPPER::sdl_geterror);
    l_screen = RAPPER::sdl_setvideomode(window_width, window_height, window_bpp,
                                        RAPPER::sdl_swsurface());
    check(l_screen != nullptr, "cannot open the 840 x 640 window: ", RAPPER::sdl_geterror);
    RAPPER::sdl_wm_setcaption(l_titre_c.c_str(), nullptr);
    event = RAPPER::allocate_record<SDL_Event>(RAPPER::sizeof_sdl_event());
    check(event != nullptr, "cannot allocate the event record");
    l_background = std::make_unique<BACKGROUND>();
    l_background->make();
    l_korvik = std::make_unique<KORVIK>();
    l_korvik->make();
    l_objet_score = std::make_unique<SCORE>();
    l_objet_score->make();
    l_enemy = std::make_unique<ENEMY>();
    l_enemy->make();
    l_musique = std::make_unique<MUSIQUE>();
    l_musique->make();
    l_texte = std::make_unique<TEXTE>();
    l_texte->make();
}

// Runs the game logic and drawing first. finition then flips the screen, frees the shots let go
// this frame and sleeps frame_pause_ms.
void AFFICHER::frame(QUIT_REQUEST& quit) {
    ROUTINE routine("AFFICHER.frame");
    frame_steps(quit);
    finition();
}

// The order matters. Keys are read before shooting and moving. The wall flags are computed after
// the move, so they limit the next frame. The scene is drawn before projectiles_daddy draws the
// shots over it.
void AFFICHER::frame_steps(QUIT_REQUEST& quit) {
    check_interrupt();
    drain_events(quit);
    escape_test(quit);
    creation_projectile();
    zeta_mouvement();
    mur_invisible();
    standing_pose();
    enemy_step();
    hit_walk();
    affiche_sprite();
    projectiles_daddy();
}

// Handles every pending event in turn. last_key ends as the symbol of the last event, or 0 if that
// event was not a key, and that value is all escape_test looks at.
void AFFICHER::drain_events(QUIT_REQUEST& quit) {
    while (RAPPER::sdl_pollevent(event.get()) == 1) {
        quit.last_key = key_manager();
        if (RAPPER::get_type_from_sdl_event(event.get()) == RAPPER::sdl_quit_const()) {
            quit.quit_requested = true;
        }
    }
}

void AFFICHER::escape_test(QUIT_REQUEST& quit) {
    // Escape counts only as the key of the last event handled, down or up.
    if (quit.last_key == RAPPER::sdlk_escape_const()) {
        quit.quit_requested = true;
    }
}

// Returns the symbol of a key-down or key-up event, or 0 for any other event. Down sets and up
// clears the held flag of Space, Right, Left or Up.
int32_t AFFICHER::key_manager() {
    const uint8_t type = RAPPER::get_type_from_sdl_event(event.get());
    const bool down = type == RAPPER::sdl_keydown_const();
    if (!down && type != RAPPER::sdl_keyup_const()) {
        return 0;
    }
    const int32_t sym = RAPPER::get_sym_from_keysym(
        RAPPER::get_keysym_from_keyboardevent(RAPPER::get_key_from_event(event.get())));
    if (sym == RAPPER::sdlk_space_const()) {
        l_bool_tir = down;
        if (!down) {
            l_projectile_state = false;  // letting go of Space always opens the fire lock
        }
    } else if (sym == RAPPER::sdlk_right_const()) {
        l_bouge_droite = down;
    } else if (sym == RAPPER::sdlk_left_const()) {
        l_bouge_gauche = down;
    } else if (sym == RAPPER::sdlk_up_const()) {
        l_zeta_saute = down;
    }
    return sym;
}

// Up starts a jump of jump_steps frames. l_count runs from 1 to 20, passed each time to
// korvik_saute, and at 20 the jump ends and l_count returns to 0. If Up is still held, the next
// frame starts another jump. l_korvik_limite_gauche, set at the right wall, blocks walking right.
void AFFICHER::zeta_mouvement() {
    ROUTINE routine("AFFICHER.zeta_mouvement");
    if (l_zeta_saute) {
        l_zeta_saute_anim = true;
    }
    if (l_zeta_saute_anim) {
        l_count = l_count + 1;
        l_korvik->korvik_saute(l_count);
        if (l_count == jump_steps) {
            l_zeta_saute_anim = false;
            l_count = 0;
        }
    }
    // Tested after the jump step: the frame that ends a jump may also walk.
    if (!l_zeta_saute_anim) {
        if (!l_korvik_limite_gauche && l_bouge_droite) {
            l_korvik->korvik_droite();
        }
        if (!l_korvik_limite_droite && l_bouge_gauche) {
            l_korvik->korvik_gauche();
        }
    }
}

// With right_wall 660, a hero at x 665 will not step right next frame, though it can still step
// left. Both flags are false strictly between 70 and 660.
void AFFICHER::mur_invisible() {
    // From this frame's position; they stop the next frame's step toward a wall.
    l_korvik_limite_gauche = l_korvik->x >= right_wall;
    l_korvik_limite_droite = l_korvik->x <= left_wall;
}

void AFFICHER::standing_pose() {
    // Reads the keys, not the motion: a hero held against a wall keeps its last frame.
    if (!l_bouge_gauche && !l_bouge_droite && !l_zeta_saute_anim) {
        l_korvik->korvik_stop();
    }
}

// Once the enemy reaches respawn_x or goes past it, make is called on it again.
void AFFICHER::enemy_step() {
    l_enemy->mouvement_mouche();
    if (l_enemy->x <= respawn_x) {
        l_enemy->make();
    }
}

// Makes at most one shot per frame, and only while Space is held and the fire lock is open. The
// shot starts from the hero through maker and flies the way the hero faces.
void AFFICHER::creation_projectile() {
    ROUTINE routine("AFFICHER.creation_projectile");
    if (l_projectile_state || !l_bool_tir) {
        return;
    }
    auto shot = MEMORY::make_shared_held<GENTILPROJECTILE>();
    shot->maker(*l_korvik);
    l_gprojectile_recent = shot;  // the previous most recent shot is no longer held here
    if (l_korvik->l_direction_droite) {
        shot->assigne_direction_droite();
    } else {
        shot->assigne_direction_gauche();
    }
    l_gprojectiles.push_back(shot);
}

// Each shot touching the enemy is erased and adds points_per_hit. For example, with shots A, B and
// C where A hits, A is erased and p moves to 1, which is now C, so B is not tested until the next
// frame.
void AFFICHER::hit_walk() {
    // After a removal the walk still steps on, so the shot that moved up is not tested
    // until the next frame.
    std::size_t p = 0;
    while (p < l_gprojectiles.size()) {
        if (l_gprojectiles[p]->mr_collision(*l_enemy)) {
            remove_shot(p);
            l_objet_score->set_point(score_after_hit(l_objet_score->point));
        }
        if (p < l_gprojectiles.size()) {
            p = p + 1;
        }
    }
}

void AFFICHER::affiche_sprite() {
    ROUTINE routine("AFFICHER.affiche_sprite");
    l_texte->update_texte("Score : " + std::to_string(l_objet_score->point));
    l_background->sprite_affiche(l_screen);
    draw_hero();
    l_enemy->sprite_affiche(l_screen);
    l_texte->sprite_affiche(l_screen);
}

void AFFICHER::draw_hero() {
    ROUTINE routine("KORVIK.sprite_affiche");
    l_korvik->invariant();
    l_korvik->sprite_affiche(l_screen);
    l_korvik->invariant();
}

// Draws each shot before moving it, then drops any shot at or beyond either screen edge. With no
// shots, the lock is left as it is.
void AFFICHER::projectiles_daddy() {
    ROUTINE routine("AFFICHER.projectiles_daddy");
    if (l_gprojectiles.empty()) {
        return;
    }
    // As in the hit walk, the shot behind a removed one is passed over this frame.
    std::size_t p = 0;
    while (p < l_gprojectiles.size()) {
        GENTILPROJECTILE& shot = *l_gprojectiles[p];
        shot.sprite_affiche(l_screen);
        if (shot.direction_projectile_droite) {
            shot.bouger_droite();
        } else {
            shot.bouger_gauche();
        }
        if (shot.x >= screen_right || shot.x <= screen_left) {
            remove_shot(p);
        }
        if (p < l_gprojectiles.size()) {
            p = p + 1;
        }
    }
    // Closes the lock, which reopens once the newest shot is more than 150 right of the hero when
    // flying right, or more than 60 left when flying left. For example, a hero at 300 and a
    // right-flying shot at 460 give a gap of 160, so a held Space fires next frame. The newest
    // shot counts even after it has left the list.
    l_projectile_state = true;
    check(l_gprojectile_recent != nullptr, "no most recent shot while shots are in flight");
    const GENTILPROJECTILE& recent = *l_gprojectile_recent;
    const float hero_x = l_korvik->x;
    if (recent.direction_projectile_droite) {
        if (recent.x - hero_x > lock_distance_right) {
            l_projectile_state = false;
        }
    } else if (hero_x - recent.x > lock_distance_left) {
        l_projectile_state = false;
    }
}

// Erasing shifts every later shot down by one place, so both walks pass over the shot behind a
// removed one.
void AFFICHER::remove_shot(std::size_t position) {
    l_gprojectiles.erase(l_gprojectiles.begin() + static_cast<std::ptrdiff_t>(position));
}

void AFFICHER::finition() {
    flip_and_release();
    RAPPER::sdl_delay(frame_pause_ms);
}

void AFFICHER::flip_and_release() {
    RAPPER::sdl_flip(l_screen);
    l_memoire.full_collect();  // the shots let go during this frame
}

// Stops the music, hands the final score to RESEAU and then frees the event record. make calls it
// once, after its loop ends.
void AFFICHER::fin() {
    ROUTINE routine("AFFICHER.fin");
    l_musique->stop_audio();
    RESEAU().make(*l_objet_score);
    event.reset();
}

// Checks only that the title still equals the constant set by initialisation.
void AFFICHER::invariant() const {
    check(l_titre == title, "class invariant l_titre_valide of AFFICHER violated");
}
