#include "core/IntegerText.h"

#include <charconv>
#include <limits>

namespace zorvil {

namespace {

constexpr char16_t kNul = u'\0';
constexpr char16_t kSpace = u' ';

// Largest accumulated values that can still take one more digit without leaving 32 bits.
constexpr std::uint32_t kHexLimitBeforeDigit = 0x0FFFFFFF;
constexpr std::uint32_t kDecimalLimitBeforeDigit = 214748364;
constexpr std::uint32_t kMaxPositive = 2147483647;
constexpr std::uint32_t kMaxNegativeMagnitude = 2147483648; // one more than the positive limit

int DecimalDigit(char16_t c) {
    return c >= u'0' && c <= u'9' ? c - u'0' : -1;
}

int HexDigit(char16_t c) {
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool IsHexPrefix(char16_t c) {
    return c == u'$' || c == u'x' || c == u'X';
}

IntegerTextResult Failure(IntegerTextError error) {
    return {0, error};
}

// Accumulates the digits of `digits` in the given base. A value too large to take the next
// digit makes the text out of range, unless a later character makes it no number at all.
IntegerTextResult AccumulateDigits(TextView digits, std::uint32_t base, bool negative) {
    if (digits.empty())
        return Failure(IntegerTextError::NotANumber);
    const std::uint32_t limit = base == 16 ? kHexLimitBeforeDigit : kDecimalLimitBeforeDigit;
    std::uint32_t value = 0;
    bool outOfRange = false;
    for (const char16_t c : digits) {
        const int digit = base == 16 ? HexDigit(c) : DecimalDigit(c);
        if (digit < 0)
            return Failure(IntegerTextError::NotANumber);
        if (value > limit)
            outOfRange = true;
        if (!outOfRange)
            value = value * base + static_cast<std::uint32_t>(digit);
    }
    if (outOfRange)
        return Failure(IntegerTextError::OutOfRange);

    if (base == 16) {
        // Hexadecimal texts are bit patterns: "$FFFFFFFF" is -1 and "-$80000001" wraps to
        // 2147483647, by two's-complement negation with no range test.
        if (negative)
            value = 0u - value;
        return {static_cast<std::int32_t>(value), IntegerTextError::None};
    }
    if (value > (negative ? kMaxNegativeMagnitude : kMaxPositive))
        return Failure(IntegerTextError::OutOfRange);
    // Negating in unsigned arithmetic keeps -2147483648 free of signed overflow.
    return {static_cast<std::int32_t>(negative ? 0u - value : value), IntegerTextError::None};
}

} // namespace

EConvertError::EConvertError(Text message)
    : std::runtime_error(ToUtf8(message)), message_(std::move(message)) {}

IntegerTextResult ParseIntegerText(TextView text) noexcept {
    // Nothing after a NUL is part of the number.
    text = text.substr(0, text.find(kNul));

    std::size_t i = 0;
    while (i < text.size() && text[i] == kSpace) // only code 32: a tab is a stray character
        ++i;
    if (i == text.size())
        return Failure(IntegerTextError::NotANumber);

    bool negative = false;
    if (text[i] == u'-') {
        negative = true;
        ++i;
    } else if (text[i] == u'+') {
        ++i;
    }
    // A second sign is not a digit of either base, so it fails below.

    const TextView rest = text.substr(i);
    if (!rest.empty() && IsHexPrefix(rest[0]))
        return AccumulateDigits(rest.substr(1), 16, negative);
    if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X'))
        return AccumulateDigits(rest.substr(2), 16, negative);
    // A lone "0" and a leading zero before more digits both read naturally as decimal.
    return AccumulateDigits(rest, 10, negative);
}

std::int32_t TextToInteger(TextView text) {
    const IntegerTextResult result = ParseIntegerText(text);
    if (result.error != IntegerTextError::None)
        throw EConvertError(InvalidIntegerMessage(text));
    return result.value;
}

Text IntegerToText(std::int32_t value) {
    char buffer[std::numeric_limits<std::int32_t>::digits10 + 3];
    const auto [end, ec] = std::to_chars(std::begin(buffer), std::end(buffer), value);
    (void)ec; // the buffer holds any 32-bit value
    return Text(std::begin(buffer), end);
}

Text InvalidIntegerMessage(TextView text) {
    Text message;
    message.reserve(text.size() + 32);
    message += u'\'';
    message += text;
    message += u"' is not a valid integer value";
    return message;
}

} // namespace zorvil
