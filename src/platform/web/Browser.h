#pragma once
// What the browser build's platform asks of the page (browser-platform.js): the canvas shown,
// the text field over it, sound through WebAudio, localStorage, fetch, window.open and the
// language. Events come the other way, through the functions of WebEvents.h.

#include <cstddef>

extern "C" {
double cathall_now_ms();
double cathall_random_seed();
// The canvas's size in device pixels, and the screen's width.
int cathall_canvas_width();
int cathall_canvas_height();
int cathall_screen_width();
void cathall_set_fullscreen(int on);
int cathall_fullscreen();
// Copies an area of the picture (premultiplied ARGB32, opaque, packed rows) to the canvas.
void cathall_present(const unsigned int* pixels, int width, int height, int x, int y, int w, int h);
void cathall_text_input(int on, int x, int y, int w, int h);
void cathall_hand_cursor(int hand);
void cathall_leave();

// Sounds: decoded from the bytes of their files, played by handle.
int cathall_audio_load(const char* name, const unsigned char* bytes, size_t size);
int cathall_audio_play(const char* name, double startMs);
double cathall_audio_position(int handle);
void cathall_audio_stop(int handle);
int cathall_audio_playing(int handle);
// The handle of an instance that reached its end since the last call, or -1.
int cathall_audio_ended();

// localStorage under the game's own prefix: a value or null (returned as a malloc'd string the
// caller frees), whether it exists, and writing; 0 when the browser refuses (full, or off).
char* cathall_storage_get(const char* key);
int cathall_storage_set(const char* key, const char* value, size_t bytes);
int cathall_storage_remove(const char* key);

// A request through fetch; its answer arrives through cathall_http_answer (WebEvents.h).
void cathall_http_send(int id, const char* method, const char* url, const char* contentType, const char* body,
                       size_t bytes);
// Opens the page in a new tab (an address relative to the game's page, too); 0 when the browser
// refused (a blocked popup).
int cathall_open_url(const char* url);
// navigator.language, as a malloc'd string.
char* cathall_language();
}
