// Two-vowel tips, keyed by the items of the two-vowels list.
#include "content/tip_sources.h"

namespace sonorith {

// The vector is filled once, on the first call, and callers receive a reference to it. After the
// general "Two Vowels" entry, each entry covers one vowel pair and lists each sound name before
// the words that illustrate it, in text order: "...EE..." gives long_e_sound see tree green
// ir_sound deer. A link name need not spell out its bracketed phrase: "[vowel "ear" sound]" is
// linked as ir_sound and "[vowel "air" sound]" as er_sound, so a name cannot be derived from the
// phrase's wording. Phrases in parentheses, such as "(letter name)", are not linked, so the first
// entry's list holds only words.
const std::vector<TipSource>& TwoVowelTipSources() {
  // clang-format off
  static const std::vector<TipSource> tips = {
      {"Two Vowels",
       R"t(When two vowel letters stand together they often make one sound. An old rule says "when two vowels go walking, the first one does the talking": the first vowel says its&(letter name)&and the second one is silent, as in&rain,&&boat,&and&seat.&&|&The rule has many exceptions, as in&bread&and&said,&so learn each pair with its words.)t",
       "rain boat seat bread said"},
      {"...AI...",
       R"t(The letters "ai" usually make the&[long "a" sound]&as in&rain,&&wait,&and&paint.&&|&Before "r" they make the&[vowel "air" sound]&as in&hair&and&chair.&)t",
       "long_a_sound rain wait paint er_sound hair chair"},
      {"...AU...",
       R"t(In American English the letters "au" usually make the&[short "o" sound]&as in&August,&&cause,&and&daughter.&&|&In a few words they make the&[short "a" sound]&instead, as in&laugh.&)t",
       "short_o_sound august cause daughter short_a_sound laugh"},
      {"...EA...",
       R"t(The letters "ea" most often make the&[long "e" sound]&as in&eat,&&sea,&and&teacher.&&|&They can also make the&[short "e" sound]&as in&bread&and&head,&or the&[long "a" sound]&as in&great.&)t",
       "long_e_sound eat sea teacher short_e_sound bread head long_a_sound great"},
      {"...EE...",
       R"t(The letters "ee" make the&[long "e" sound]&as in&see,&&tree,&and&green.&&|&Before "r" they make the&[vowel "ear" sound]&as in&deer.&)t",
       "long_e_sound see tree green ir_sound deer"},
      {"...EI...",
       R"t(The letters "ei" often make the&[long "a" sound]&as in&eight,&&weigh,&and&vein.&&|&After "c" they make the&[long "e" sound]&as in&receive&and&ceiling.&)t",
       "long_a_sound eight weigh vein long_e_sound receive ceiling"},
      {"...EO...",
       R"t(The letters "eo" are not common together. They make the&[short "e" sound]&in&leopard,&the&[long "e" sound]&in&people,&and two separate sounds in&video.&)t",
       "short_e_sound leopard long_e_sound people video"},
      {"...EU...",
       R"t(The letters "eu" usually make the&[long "oo" sound]&in American English, as in&neutral,&or the&[long "u" sound]&as in&feud.&)t",
       "long_oo_sound neutral long_u_sound feud"},
      {"...IA...",
       R"t(The letters "ia" are usually two separate sounds: the&[long "i" sound]&or the&[long "e" sound]&followed by the&["schwa" sound,]&as in&giant,&&dial,&and&media.&&|&After "c" or "t" they often make the&[consonant sh sound]&and a schwa, as in&special&and&initial.&)t",
       "long_i_sound long_e_sound schwa_sound giant dial media consonant_sh_sound special initial"},
      {"...IE...",
       R"t(The letters "ie" usually make the&[long "e" sound]&as in&piece,&&field,&and&believe.&&|&At the end of a short word they make the&[long "i" sound]&as in&pie&and&tie.&)t",
       "long_e_sound piece field believe long_i_sound pie tie"},
      {"...OA...",
       R"t(The letters "oa" make the&[long "o" sound]&as in&boat,&&road,&and&soap.&&|&Before "r" they make the&[vowel "or" sound]&as in&board.&)t",
       "long_o_sound boat road soap or_sound board"},
      {"...OE...",
       R"t(The letters "oe" usually make the&[long "o" sound]&as in&toe,&&goes,&and&tomatoes.&&|&In a few words they make the&[long "oo" sound]&as in&shoe,&or the&[short "u" sound]&as in&does.&)t",
       "long_o_sound toe goes tomatoes long_oo_sound shoe short_u_sound does"},
      {"...OI...",
       R"t(The letters "oi" make the&[vowel "oy" sound]&as in&oil,&&coin,&and&voice.&&|&Start with rounded lips and slide into a small smile.)t",
       "oy_sound oil coin voice"},
      {"...OO...",
       R"t(The letters "oo" usually make the&[long "oo" sound]&as in&food,&&moon,&and&school,&or the&[short "oo" sound]&as in&book,&&good,&and&foot.&&|&In a few words they make the&[short "u" sound]&as in&blood&and&flood.&)t",
       "long_oo_sound food moon school short_oo_sound book good foot short_u_sound blood flood"},
      {"...OU...",
       R"t(The letters "ou" often make the&[vowel "ow" sound]&as in&out,&&house,&and&cloud.&&|&They can also make the&[short "u" sound]&as in&young,&the&[long "oo" sound]&as in&soup,&and the&["schwa" sound]&as in&famous.&)t",
       "ow_sound out house cloud short_u_sound young long_oo_sound soup schwa_sound famous"},
      {"...UA...",
       R"t(The letters "ua" are usually two separate sounds. After "q" the "u" is the&[consonant w sound]&as in&quality&and&equal.&&|&In other words they sound like "oo" followed by the&["schwa" sound,]&as in&usual&and&actual.&)t",
       "consonant_w_sound quality equal schwa_sound usual actual"},
      {"...UE...",
       R"t(At the end of a word the letters "ue" usually make the&[long "oo" sound]&as in&blue&and&true,&or the&[long "u" sound]&as in&argue&and&rescue.&&|&After "g" or "q" at the end of a word they are silent, as in&league.&)t",
       "long_oo_sound blue true long_u_sound argue rescue league"},
      {"...UI...",
       R"t(The letters "ui" can make the&[long "oo" sound]&as in&fruit&and&juice,&or the&[short "i" sound]&as in&build&and&guitar.&&|&In a few words they are two separate sounds, as in&ruin.&)t",
       "long_oo_sound fruit juice short_i_sound build guitar ruin"},
      {"...UO...",
       R"t(The letters "uo" are rare. After "q" the "u" is the&[consonant w sound]&as in&quote&and&quota.&&|&In other words the two letters are said one after the other, as in&duo&and&virtuous.&)t",
       "consonant_w_sound quote quota duo virtuous"},
  };
  // clang-format on
  return tips;
}

}  // namespace sonorith
