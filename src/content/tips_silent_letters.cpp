// Silent-letter tips, keyed by the items of the silent-letters list. The
// two-letter items use the row of both letters: "GH" is [g][h], "UE" is [u][e].
#include "content/tip_sources.h"

namespace sonorith {

// The vector is built on the first call and is returned by reference on every call. The opening
// entry, "Silent....", introduces the list and has an empty link string, so it adds no names, and
// its parenthesized "(silent letters.)" is not linked. Names keep the order in which they appear
// in the text, which is why a word can come before a sound, as in "know knife knee knock
// consonant_n_sound". Capitalized words in the text, such as Wednesday and Christmas, appear
// lower-cased in the link lists. The two-letter items "GH" and "UE" each have their own entry.
const std::vector<TipSource>& SilentLetterTipSources() {
  // clang-format off
  static const std::vector<TipSource> tips = {
      {"Silent....",
       R"t(Many English words contain letters that are written but not pronounced. They are called&(silent letters.)&&|&Choose a letter from the list to see the words in which it is silent, and listen carefully: the silent letters are marked in the word list, and you should not hear them at all.)t",
       ""},
      {"Silent ...B...",
       R"t(The letter "b" is usually silent after "m" at the end of a word, and before "t".&|&Listen to&climb,&&lamb,&&comb,&and&debt.&)t",
       "climb lamb comb debt"},
      {"Silent ...C...",
       R"t(The letter "c" is often silent after "s": the letters "sc" before "e" or "i" make only the&[consonant s sound,]&as in&science,&&scene,&and&muscle.&)t",
       "consonant_s_sound science scene muscle"},
      {"Silent ...D...",
       R"t(The letter "d" is silent in a few common words, such as&Wednesday&and&handsome,&and it is often dropped between two other consonants in everyday speech, as in&sandwich.&)t",
       "wednesday handsome sandwich"},
      {"Silent ...E...",
       R"t(A final "e" is usually silent. It makes the vowel before it say its letter name: compare&hat&and&hate,&&kit&and&kite,&&hop&and&hope.&&|&In some words the final "e" is simply silent and changes nothing, as in&have&and&give.&)t",
       "hat hate kit kite hop hope have give"},
      {"Silent ...K...",
       R"t(The letter "k" is silent before "n" at the start of a word, as in&know,&&knife,&&knee,&and&knock.&&|&Begin these words with the&[consonant n sound.]&)t",
       "know knife knee knock consonant_n_sound"},
      {"Silent ...G...",
       R"t(The letter "g" is silent before "n" at the end of a word, as in&sign,&&design,&and&foreign.&&|&Listen for the "g" coming back in a longer word of the same family, such as&signal.&)t",
       "sign design foreign signal"},
      {"Silent ...GH...",
       R"t(The letters "gh" are silent after a vowel in many words, as in&night,&&high,&&daughter,&and&though.&&|&In a few words they sound like the&[consonant f sound]&instead, as in&laugh&and&enough.&)t",
       "night high daughter though consonant_f_sound laugh enough"},
      {"Silent ...H...",
       R"t(The letter "h" is silent at the start of a few words, as in&hour,&&honest,&and&honor,&and after "w" for most Americans, as in&what&and&white.&&|&It is also silent after "r" and "g", as in&rhythm&and&ghost.&)t",
       "hour honest honor what white rhythm ghost"},
      {"Silent ...L...",
       R"t(The letter "l" is silent in several common words, most often before "k", "m", "f" and "d": listen to&walk,&&talk,&&calm,&&half,&and&could.&)t",
       "walk talk calm half could"},
      {"Silent ...P...",
       R"t(The letter "p" is silent at the start of words that begin with "ps", as in&psychology,&and in a few other words, such as&receipt,&&cupboard,&and&raspberry.&)t",
       "psychology receipt cupboard raspberry"},
      {"Silent ...N...",
       R"t(The letter "n" is silent after "m" at the end of a word, as in&autumn,&&column,&and&hymn.&&|&End these words on the&[consonant m sound,]&with your lips closed.)t",
       "autumn column hymn consonant_m_sound"},
      {"Silent ...S...",
       R"t(The letter "s" is silent in a few words, such as&island&and&aisle.&&|&Say them with the&[long "i" sound]&at the start and no "s" at all.)t",
       "island aisle long_i_sound"},
      {"Silent ...T...",
       R"t(The letter "t" is silent in words ending in "-sten" and "-stle", as in&listen,&&fasten,&&castle,&and&whistle,&and in some other words, such as&Christmas.&)t",
       "listen fasten castle whistle christmas"},
      {"Silent ...U...",
       R"t(The letter "u" is silent after "g" in many words, where it keeps the "g" hard, as in&guess,&&guest,&and&guitar,&and after "b" in a few words, such as&build&and&buy.&)t",
       "guess guest guitar build buy"},
      {"Silent ...UE...",
       R"t(The letters "ue" are silent at the end of some words after "g" or "q", as in&league,&&vague,&&dialogue,&and&unique.&&|&These words end with the&[consonant g sound]&or the&[consonant k sound.]&)t",
       "league vague dialogue unique consonant_g_sound consonant_k_sound"},
      {"Silent ...W...",
       R"t(The letter "w" is silent before "r" at the start of a word, as in&write,&&wrong,&and&wrist,&and in a few other words, such as&two,&&who,&and&answer.&)t",
       "write wrong wrist two who answer"},
  };
  // clang-format on
  return tips;
}

}  // namespace sonorith
