// Ending tips, keyed by the items of the endings list: the three sounds of "-ed"
// and of "-s".
#include "content/tip_sources.h"

namespace sonorith {

// Each call returns a reference to the same static vector, which is filled on the first call.
// "Ending with -ED" and "Ending with -S" introduce their ending with one example word per sound,
// and each entry after them covers a single sound. Link names follow the order of the text, with
// sounds written with underscores: "ID-sound" lists short_i_sound, consonant_d_sound, then wanted,
// needed, started and decided. Phrases in parentheses, such as "(unvoiced sound)", get no link
// name, so the first entry's list starts at consonant_t_sound. A "&|&" piece separates the two
// parts of the longer texts.
const std::vector<TipSource>& EndingTipSources() {
  // clang-format off
  static const std::vector<TipSource> tips = {
      {"Ending with -ED",
       R"t(The past tense ending "-ed" has three sounds, and the last sound of the verb decides which one you use.&|&After an&(unvoiced sound)&it is the&[consonant t sound,]&as in&walked;&after a&(voiced sound)&it is the&[consonant d sound,]&as in&played;&and after "t" or "d" it adds a syllable, as in&wanted.&)t",
       "consonant_t_sound walked consonant_d_sound played wanted"},
      {"T-sound",
       R"t(After the unvoiced sounds "p", "k", "f", "s", "sh", "ch" and "th", the ending "-ed" is said as the&[consonant t sound]&with no extra syllable, as in&stopped,&&looked,&&laughed,&&missed,&&washed,&and&watched.&)t",
       "consonant_t_sound stopped looked laughed missed washed watched"},
      {"D-sound",
       R"t(After a vowel or a voiced consonant such as "b", "g", "v", "z", "l", "m", "n" or "r", the ending "-ed" is said as the&[consonant d sound]&with no extra syllable, as in&played,&&called,&&lived,&&opened,&and&cleaned.&)t",
       "consonant_d_sound played called lived opened cleaned"},
      {"ID-sound",
       R"t(After "t" or "d", the ending "-ed" adds a new syllable: a weak&[short "i" sound]&and the&[consonant d sound,]&as in&wanted,&&needed,&&started,&and&decided.&)t",
       "short_i_sound consonant_d_sound wanted needed started decided"},
      {"Ending with -S",
       R"t(The ending "-s" of plural nouns, of verbs after "he", "she" and "it", and of the possessive "'s" has three sounds.&|&It is the&[consonant s sound]&after an unvoiced sound, as in&cats;&the&[consonant z sound]&after a voiced sound, as in&dogs;&and an extra syllable "iz" after a hissing sound, as in&buses.&)t",
       "consonant_s_sound cats consonant_z_sound dogs buses"},
      {"S-sound",
       R"t(After the unvoiced sounds "p", "t", "k", "f" and "th", the ending "-s" is said as the&[consonant s sound,]&as in&cups,&&hats,&&books,&&laughs,&and&months.&)t",
       "consonant_s_sound cups hats books laughs months"},
      {"Z-sound",
       R"t(After a vowel or a voiced consonant, the ending "-s" is said as the&[consonant z sound,]&as in&days,&&dogs,&&cars,&&songs,&and&calls.&&|&After "s", "z", "sh", "ch" and "j" sounds, "-es" adds the syllable "iz", as in&boxes&and&watches.&)t",
       "consonant_z_sound days dogs cars songs calls boxes watches"},
  };
  // clang-format on
  return tips;
}

}  // namespace sonorith
