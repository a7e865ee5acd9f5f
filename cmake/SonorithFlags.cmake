# One INTERFACE target with what every target of ours compiles with.
add_library(sonorith_flags INTERFACE)
target_compile_features(sonorith_flags INTERFACE cxx_std_17)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(sonorith_flags INTERFACE -Wall -Wextra -Werror)
# Qt strictness: no implicit narrowing or byte-array/URL conversions, no Qt keywords.
target_compile_definitions(sonorith_flags INTERFACE
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_NO_FOREACH
  QT_NO_KEYWORDS
  QT_DISABLE_DEPRECATED_BEFORE=0x060400)
if(SONORITH_SANITIZE)
  target_compile_options(sonorith_flags INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(sonorith_flags INTERFACE -fsanitize=address,undefined)
endif()
if(SONORITH_TSAN)
  if(SONORITH_SANITIZE)
    message(FATAL_ERROR "SONORITH_TSAN and SONORITH_SANITIZE cannot be combined")
  endif()
  target_compile_options(sonorith_flags INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(sonorith_flags INTERFACE -fsanitize=thread)
endif()
