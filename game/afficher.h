#pragma once
// The scene: sets the game up, runs its frame loop until the player quits, and ends it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/score.h"
#include "media/handles.h"
#include "sound/musique.h"
#include "sprites/background.h"
#include "sprites/enemy.h"
#include "sprites/gentilprojectile.h"
#include "sprites/korvik.h"
#include "sprites/texte.h"
#include "support/memory.h"

// What carries the quit request from one frame to the next.
struct QUIT_REQUEST {
    bool quit_requested = false;
    int32_t last_key = 0;  // what key_manager returned for the last event handled
};

class AFFICHER {
public:
    SDL_Surface* l_screen = nullptr;  // the window's surface; SDL owns it
    std::string l_titre;
    std::string l_titre_c;
    RAPPER::RECORD_HANDLE<SDL_Event> event;
    std::unique_ptr<BACKGROUND> l_background;
    std::unique_ptr<KORVIK> l_korvik;
    std::unique_ptr<SCORE> l_objet_score;
    std::vector<std::shared_ptr<GENTILPROJECTILE>> l_gprojectiles;  // in firing order
    MEMORY l_memoire;
    bool l_projectile_state = false;  // the fire lock: true while no shot may leave
    std::shared_ptr<GENTILPROJECTILE> l_gprojectile_recent;
    bool l_bouge_gauche = false;
    bool l_bouge_droite = false;
    bool l_zeta_saute = false;
    bool l_bool_tir = false;
    bool l_korvik_limite_gauche = false;  // blocks walking right
    bool l_korvik_limite_droite = false;  // blocks walking left
    std::unique_ptr<ENEMY> l_enemy;
    bool l_zeta_saute_anim = false;
    int32_t l_count = 0;
    std::unique_ptr<MUSIQUE> l_musique;
    std::unique_ptr<TEXTE> l_texte;

    // Runs the whole game: set-up, frames until the player quits, the end of the game.
    void make();

    void initialisation();
    void frame(QUIT_REQUEST& quit);
    void fin();

    // A frame is frame_steps then finition, which is flip_and_release then the 1 ms pause;
    // the benchmark runs the first two alone to time a frame without its pause.
    void frame_steps(QUIT_REQUEST& quit);
    void flip_and_release();

    int32_t key_manager();
    void zeta_mouvement();
    void mur_invisible();
    void creation_projectile();
    void projectiles_daddy();
    void affiche_sprite();
    void finition();

    // The title; fails the game when it has changed.
    void invariant() const;

private:
    void drain_events(QUIT_REQUEST& quit);
    void escape_test(QUIT_REQUEST& quit);
    void standing_pose();
    void enemy_step();
    void hit_walk();
    void draw_hero();
    void remove_shot(std::size_t position);
};
