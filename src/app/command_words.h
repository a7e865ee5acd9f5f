/*
 * A compile-time array of 26 string views, the words of the command-link protocol, in the order
 * the main window stores them. Code that refers to a word by its position depends on this order,
 * so entries must not be moved, and inserting one shifts the positions of every entry after it.
 * The size is part of the type: more than 26 initialisers fail to compile, while fewer would leave
 * empty views at the end. The views point at string literals, so the array needs no allocation and
 * lives for the whole program.
 */
#pragma once
// The vocabulary of the command-link protocol, in the order the main window stores it.
#include <array>
#include <string_view>

namespace sonorith {

// Spelling counts: each entry is the exact text compared, angle brackets included.
inline constexpr std::array<std::string_view, 26> kCommandWords = {"play_sound",
                                                                   "mrv_cmd",
                                                                   "mrv_cmd_no_browse",
                                                                   "<mrv_end>",
                                                                   "mrv_accepted",
                                                                   "mrv_disconnected",
                                                                   "list_words",
                                                                   "group_words",
                                                                   "ungroup_words",
                                                                   "play_word",
                                                                   "list_keycmd",
                                                                   "btn_cmd",
                                                                   "check_cmd",
                                                                   "alphabet_letter",
                                                                   "connect_to_server",
                                                                   "disconnect_client",
                                                                   "client_ip_address",
                                                                   "alphabet_page",
                                                                   "vowels_page",
                                                                   "consonants_page",
                                                                   "rules_page",
                                                                   "find_page",
                                                                   "settings_page",
                                                                   "about_page",
                                                                   "mistakes_edited_by_teacher",
                                                                   "real_audio_studying_English_onine"};

}  // namespace sonorith
