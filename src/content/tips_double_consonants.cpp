// Double-consonant tips, keyed by the items of the double-consonants list.
#include "content/tip_sources.h"

namespace sonorith {

// The table is built once, on the first call, as a function-local static, and the returned
// reference stays valid for the rest of the program. Each entry holds a title, a text and a
// space-separated list of link names. The words set off by '&' in the text, and the bracketed
// sound phrases, come back in that list in the same order, with sounds written as underscored
// names. In the ...BB... entry, "[consonant b sound]" followed by rabbit, bubble and hobby gives
// "consonant_b_sound rabbit bubble hobby". Punctuation inside a marked piece, as in "[accent.]",
// is left out of the name. The raw strings with the t delimiter let the texts hold double quotes
// unescaped.
const std::vector<TipSource>& DoubleConsonantTipSources() {
  // clang-format off
  static const std::vector<TipSource> tips = {
      {"Double Consonants",
       R"t(When a consonant letter is doubled, the two letters usually make only one sound, as in&[bubble.]&&|&The vowel before a double consonant is usually short. But "cc" before "e" or "i" makes two sounds, "k" + "s", as in&[accent.]&)t",
       "bubble accent"},
      {"Double ...BB...",
       R"t(The letters "bb" make a single&[consonant b sound]&as in&rabbit,&&bubble,&and&hobby.&&|&The vowel before them is short.)t",
       "consonant_b_sound rabbit bubble hobby"},
      {"Double ...CC...",
       R"t(Before "a", "o" or "u" the letters "cc" make a single&[consonant k sound]&as in&occupy,&&occur,&and&account.&&|&Before "e" or "i" they make two sounds, "k" + "s", as in&accept&and&success.&)t",
       "consonant_k_sound occupy occur account accept success"},
      {"Double ...DD...",
       R"t(The letters "dd" make a single&[consonant d sound]&as in&ladder,&&middle,&and&add.&&|&The vowel before them is short.)t",
       "consonant_d_sound ladder middle add"},
      {"Double ...FF...",
       R"t(The letters "ff" make a single&[consonant f sound]&as in&coffee,&&office,&and&off.&&|&Rest your upper teeth on your lower lip once, not twice.)t",
       "consonant_f_sound coffee office off"},
      {"Double ...GG...",
       R"t(The letters "gg" usually make a single&[consonant g sound]&as in&egg,&&bigger,&and&luggage.&&|&In a few words they make the&[consonant j sound]&instead, as in&suggest.&)t",
       "consonant_g_sound egg bigger luggage consonant_j_sound suggest"},
      {"Double ...LL...",
       R"t(The letters "ll" make a single&[consonant l sound]&as in&hello,&&yellow,&and&ball.&&|&At the end of a word, as in&tell,&the sound is dark: the back of the tongue rises.)t",
       "consonant_l_sound hello yellow ball tell"},
      {"Double ...MM...",
       R"t(The letters "mm" make a single&[consonant m sound]&as in&summer,&&hammer,&and&swimming.&&|&Close your lips once and hum.)t",
       "consonant_m_sound summer hammer swimming"},
      {"Double ...NN...",
       R"t(The letters "nn" make a single&[consonant n sound]&as in&dinner,&&funny,&and&tennis.&&|&The vowel before them is short.)t",
       "consonant_n_sound dinner funny tennis"},
      {"Double ...PP...",
       R"t(The letters "pp" make a single&[consonant p sound]&as in&happy,&&apple,&and&pepper.&&|&The vowel before them is short: compare&hopping&and&hoping.&)t",
       "consonant_p_sound happy apple pepper hopping hoping"},
      {"Double ...SS...",
       R"t(The letters "ss" usually make the&[consonant s sound]&as in&class,&&lesson,&and&dress.&&|&Sometimes they make the&[consonant z sound]&as in&dessert,&or the&[consonant sh sound]&as in&mission.&)t",
       "consonant_s_sound class lesson dress consonant_z_sound dessert consonant_sh_sound mission"},
      {"Double ...RR...",
       R"t(The letters "rr" make a single&[consonant r sound]&as in&carry,&&sorry,&and&mirror.&&|&The vowel before them keeps its short sound in most words.)t",
       "consonant_r_sound carry sorry mirror"},
      {"Double ...TT...",
       R"t(The letters "tt" make a single&[consonant t sound]&as in&letter,&&bottle,&and&attend.&&|&Between two vowels Americans often say it very quickly, almost like a soft "d", as in&butter.&)t",
       "consonant_t_sound letter bottle attend butter"},
      {"Double ...VV...",
       R"t(The letters "vv" are rare. They make a single&[consonant v sound,]&as in&savvy.&)t",
       "consonant_v_sound savvy"},
      {"Double ...ZZ...",
       R"t(The letters "zz" make a single&[consonant z sound]&as in&buzz,&&jazz,&and&dizzy.&&|&In words from Italian, such as&pizza,&they sound like "ts".)t",
       "consonant_z_sound buzz jazz dizzy pizza"},
  };
  // clang-format on
  return tips;
}

}  // namespace sonorith
