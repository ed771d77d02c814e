// What the web backend's files share: the page's side (web_library.js) as C
// calls, and the GL pieces the font and the context keep.
#ifndef VELLAMOR_PLATFORM_WEB_WEB_BACKEND_H
#define VELLAMOR_PLATFORM_WEB_WEB_BACKEND_H

#include <cstdint>

extern "C" {
int vlweb_open_canvas(int width, int height);
int vlweb_create_context(void);
void vlweb_set_title(const char* text);
void vlweb_yield(void);
int vlweb_next_event(int32_t* out);  // kind, a, b
int vlweb_show_box(const char* text, const char* caption, unsigned type, const char* labels);
int vlweb_fullscreen(int enter);
int vlweb_in_fullscreen(void);
void vlweb_show_cursor(int shown);
int vlweb_play_sound(const unsigned char* bytes, int length, int loop);
void vlweb_stop_sound(void);
int vlweb_sound_playing(void);
int vlweb_font_atlas(const char* cssFont, int first, int count, int cell, unsigned char* rgba,
                     int32_t* advances, int32_t* ascent);
void vlweb_current_color(float* rgba);
int vlweb_matrix_mode(void);
void vlweb_screen_size(int32_t* out);
void vlweb_tell_page(const char* what, const char* text, int number);
}

namespace vl {
namespace web {

// Event kinds the page queues (web_library.js).
enum EventKind { kKeyDown = 1, kKeyUp = 2, kMotion = 3, kBlur = 4, kFocus = 5, kLeftFullscreen = 6 };

// Display lists die with the context: the font's lists are forgotten.
void ForgetLists();

}  // namespace web
}  // namespace vl

#endif  // VELLAMOR_PLATFORM_WEB_WEB_BACKEND_H
