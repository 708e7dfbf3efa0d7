/*
 * Evaluates a plural rule for one number in a single pass, without building a tree. Each method
 * reads one level of precedence and calls the next tighter one for its operands, from conditional
 * down to primary, which returns to conditional for parentheses. They share the position in the
 * text and a failure flag that stays set once raised. whole() is the way in, and a reader serves
 * for one call, since nothing resets that state.
 */
#include "tools/quendril-ini/language/pluralRule.h"

#include <cctype>

namespace ini
{

namespace
{

// A recursive descent over the rule, in C's order of precedence, evaluating as it reads.
class PluralRuleReader
{
  public:
    PluralRuleReader(std::string_view rule, unsigned long n) : rule_(rule), n_(n) {}

    // Text left over after a complete expression is a failure too: in "n 2" the reader stops
    // behind "n", and the result is none.
    std::optional<unsigned long> whole()
    {
        const unsigned long value = conditional();
        skipBlanks();
        if (failed_ || at_ != rule_.size())
        {
            return std::nullopt;
        }
        return value;
    }

  private:
    // Deep enough for any language's rule, and bounded so that a hostile one cannot exhaust the
    // stack.
    static constexpr int deepest = 64;

    void skipBlanks()
    {
        while (at_ < rule_.size() && std::isspace(static_cast<unsigned char>(rule_[at_])) != 0)
        {
            ++at_;
        }
    }

    // Moves on only when the token matches, so callers can try one operator after another at the
    // same place.
    bool take(std::string_view token)
    {
        skipBlanks();
        if (rule_.substr(at_).starts_with(token))
        {
            at_ += token.size();
            return true;
        }
        return false;
    }

    // An operator that is not the start of a longer one ("<" but not "<=").
    bool takeAlone(std::string_view token, char notFollowedBy)
    {
        skipBlanks();
        const std::string_view rest = rule_.substr(at_);
        if (rest.starts_with(token) &&
            (rest.size() == token.size() || rest[token.size()] != notFollowedBy))
        {
            at_ += token.size();
            return true;
        }
        return false;
    }

    // The 0 merely lets the callers finish; whole() discards it because of the flag, which also
    // stops the operator loops.
    unsigned long fail()
    {
        failed_ = true;
        return 0;
    }

    unsigned long conditional()
    {
        // Parentheses and both branches of a conditional come back through here, so this one count
        // bounds the whole recursion. Failing paths leave it raised, which does no harm once the
        // flag is set.
        if (++depth_ > deepest)
        {
            return fail();
        }
        const unsigned long condition = logicalOr();
        unsigned long value = condition;
        if (take("?"))
        {
            // Both branches are read whatever the condition, since the position must pass over
            // them; only then is one value chosen. The second branch takes in any further
            // conditional, so "a ? 0 : b ? 1 : 2" groups from the right as in C.
            const unsigned long yes = conditional();
            if (!take(":"))
            {
                return fail();
            }
            const unsigned long no = conditional();
            value = condition != 0 ? yes : no;
        }
        --depth_;
        return value;
    }

    unsigned long logicalOr()
    {
        unsigned long value = logicalAnd();
        while (!failed_ && take("||"))
        {
            // The right side is read even when the left already decides, because its text must be
            // consumed. The same holds for "&&".
            const unsigned long right = logicalAnd();
            value = (value != 0 || right != 0) ? 1 : 0;
        }
        return value;
    }

    unsigned long logicalAnd()
    {
        unsigned long value = equality();
        while (!failed_ && take("&&"))
        {
            const unsigned long right = equality();
            value = (value != 0 && right != 0) ? 1 : 0;
        }
        return value;
    }

    unsigned long equality()
    {
        unsigned long value = relation();
        while (!failed_)
        {
            if (take("=="))
            {
                value = value == relation() ? 1 : 0;
            }
            else if (take("!="))
            {
                value = value != relation() ? 1 : 0;
            }
            else
            {
                break;
            }
        }
        return value;
    }

    unsigned long relation()
    {
        unsigned long value = sum();
        while (!failed_)
        {
            // The two-character operators are tried first, and takeAlone keeps "<" from matching
            // the start of "<=".
            if (take("<="))
            {
                value = value <= sum() ? 1 : 0;
            }
            else if (take(">="))
            {
                value = value >= sum() ? 1 : 0;
            }
            else if (takeAlone("<", '='))
            {
                value = value < sum() ? 1 : 0;
            }
            else if (takeAlone(">", '='))
            {
                value = value > sum() ? 1 : 0;
            }
            else
            {
                break;
            }
        }
        return value;
    }

    unsigned long sum()
    {
        unsigned long value = product();
        while (!failed_)
        {
            if (take("+"))
            {
                value += product();
            }
            else if (take("-"))
            {
                // Unsigned as n is, so a difference below zero wraps round to a large number.
                value -= product();
            }
            else
            {
                break;
            }
        }
        return value;
    }

    unsigned long product()
    {
        unsigned long value = unary();
        while (!failed_)
        {
            if (take("*"))
            {
                value *= unary();
            }
            else if (take("/") || take("%"))
            {
                // take() has just moved past the operator, so the character before the position
                // tells which of the two it was.
                const bool divide = rule_[at_ - 1] == '/';
                const unsigned long divisor = unary();
                // For n = 21, "n%10" gives 1 and "n%100" gives 21, so "n%10==1 && n%100!=11"
                // holds.
                value = divisor == 0 ? 0 : divide ? value / divisor : value % divisor;
            }
            else
            {
                break;
            }
        }
        return value;
    }

    unsigned long unary()
    {
        // Counted rather than recursed, so that no number of them exhausts the stack.
        unsigned long nots = 0;
        // The "=" check leaves "!=" to equality().
        while (takeAlone("!", '='))
        {
            ++nots;
        }
        const unsigned long value = primary();
        if (nots == 0)
        {
            return value;
        }
        // An odd count negates and an even one only reduces to 0 or 1: "!0" gives 1, "!!5" gives 1
        // and "!5" gives 0.
        return (value == 0) == (nots % 2 == 1) ? 1 : 0;
    }

    unsigned long primary()
    {
        if (take("("))
        {
            const unsigned long value = conditional();
            return take(")") ? value : fail();
        }
        // A longer word that begins with "n" is not caught here; its remaining letters match no
        // operator and make the rule fail.
        if (take("n"))
        {
            return n_;
        }
        skipBlanks();
        if (at_ >= rule_.size() || std::isdigit(static_cast<unsigned char>(rule_[at_])) == 0)
        {
            return fail();
        }
        unsigned long value = 0;
        for (; at_ < rule_.size() && std::isdigit(static_cast<unsigned char>(rule_[at_])) != 0;
             ++at_)
        {
            value = value * 10 + static_cast<unsigned long>(rule_[at_] - '0');
        }
        return value;
    }

    // A view, so the rule's text must outlive the reader.
    std::string_view rule_;
    unsigned long n_;
    std::size_t at_ = 0;
    int depth_ = 0;
    bool failed_ = false;
};

} // namespace

std::optional<unsigned long> pluralForm(std::string_view rule, unsigned long n)
{
    return PluralRuleReader(rule, n).whole();
}

} // namespace ini
