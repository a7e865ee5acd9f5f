#pragma once
// Percent-encoding of words carried in page addresses, and reading them back.
#include <string>
#include <string_view>

namespace sonorith {

// Every byte except the unreserved characters (letters, digits, "-", ".", "_", "~")
// becomes "%XX", so a word with blanks, quotes, "&", "#" or non-ASCII letters stays one
// query value.
std::string PercentEncode(std::string_view text);

// "%XX" becomes its byte; a "%" not followed by two hex digits stays as it is. With
// plus_is_space (form values) "+" is a blank.
std::string PercentDecode(std::string_view text, bool plus_is_space = true);

// The decoded value of the first parameter called name in the query of an address
// ("page.php?word=dog&x=1" -> "dog"); empty when the address has none.
std::string QueryValue(std::string_view address, std::string_view name);

}  // namespace sonorith
