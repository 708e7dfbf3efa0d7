#include "tools/quendril-ini/find/steamKeyValues.h"

#include <algorithm>

#include "common/profileReader.h"
#include "common/textLines.h"
#include "tools/quendril-ini/language/messages.h"

namespace ini
{

namespace
{

// Deeper than any file Steam writes: a file made to nest for ever is refused, not followed.
constexpr int deepest = 32;

class Reader
{
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::variant<KeyValues, std::string> file()
    {
        KeyValues keys = block(0, 0);
        if (!problem_.empty())
        {
            return problem_;
        }
        return keys;
    }

  private:
    enum class Token
    {
        text,
        open,
        close,
        end,
    };

    // The keys up to the } of the { at openAt, or to the end of the file at depth 0.
    KeyValues block(int depth, std::size_t openAt)
    {
        KeyValues keys;
        for (;;)
        {
            const Token token = read();
            const std::size_t keyAt = tokenAt_;
            if (token == Token::end || token == Token::close)
            {
                if ((token == Token::end) != (depth == 0))
                {
                    if (depth == 0)
                    {
                        fail(keyAt,
                             msg("find: a damaged Steam record", "line {line}: a } without its {"));
                    }
                    else
                    {
                        fail(openAt, msg("find: a damaged Steam record",
                                         "line {line}: a { that is never closed"));
                    }
                }
                return keys;
            }
            if (token != Token::text)
            {
                fail(keyAt, msg("find: a damaged Steam record",
                                "line {line}: a { where a key was expected"));
                return keys;
            }
            std::string key = std::move(word_);
            const Token value = read();
            const std::size_t valueAt = tokenAt_;
            if (value == Token::text)
            {
                keys.entries.push_back({std::move(key), std::move(word_)});
            }
            else if (value == Token::open && depth + 1 < deepest)
            {
                KeyValues inner = block(depth + 1, valueAt);
                keys.entries.push_back({std::move(key), std::move(inner)});
            }
            else
            {
                fail(valueAt, value == Token::open ? msg("find: a damaged Steam record",
                                                         "line {line}: blocks nested too deep")
                                                   : msg("find: a damaged Steam record",
                                                         "line {line}: a key without a value"));
            }
            if (!problem_.empty())
            {
                return keys;
            }
        }
    }

    Token read()
    {
        skipBlanksAndComments();
        tokenAt_ = next_;
        if (next_ >= text_.size() || !problem_.empty())
        {
            return Token::end;
        }
        const char c = text_[next_];
        if (c == '{' || c == '}')
        {
            ++next_;
            return c == '{' ? Token::open : Token::close;
        }
        word_.clear();
        if (c != '"')
        {
            while (next_ < text_.size() && !isBlank(text_[next_]) &&
                   std::string_view("{}\"").find(text_[next_]) == std::string_view::npos)
            {
                word_ += text_[next_++];
            }
            return Token::text;
        }
        const std::size_t start = next_++;
        while (next_ < text_.size() && text_[next_] != '"')
        {
            // Steam doubles the backslashes of its paths and escapes quotes the same way; a
            // single backslash before anything else, as in a file edited by hand
            // (C:\Games\test), is the path's own: the values read here are paths, in which \t
            // is no TAB.
            if (text_[next_] == '\\' && next_ + 1 < text_.size() &&
                (text_[next_ + 1] == '\\' || text_[next_ + 1] == '"'))
            {
                ++next_;
            }
            word_ += text_[next_++];
        }
        if (next_ >= text_.size())
        {
            fail(start,
                 msg("find: a damaged Steam record", "line {line}: a quote that is never closed"));
            return Token::end;
        }
        ++next_;
        return Token::text;
    }

    static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

    void skipBlanksAndComments()
    {
        for (;;)
        {
            while (next_ < text_.size() && isBlank(text_[next_]))
            {
                ++next_;
            }
            if (text_.substr(next_).starts_with("//"))
            {
                next_ = std::min(text_.find('\n', next_), text_.size());
                continue;
            }
            // A condition after a value, such as [$WIN32], says nothing the helper needs.
            if (next_ < text_.size() && text_[next_] == '[')
            {
                next_ = std::min(text_.find(']', next_), text_.size() - 1) + 1;
                continue;
            }
            return;
        }
    }

    // The first fault found, as a skipped record's reason, in the language in use.
    void fail(std::size_t at, const Message& what)
    {
        if (problem_.empty())
        {
            problem_ = tr(what, {{"line", std::to_string(common::lineNumberAt(text_, at))}});
        }
    }

    std::string_view text_;
    std::size_t next_ = 0;
    std::size_t tokenAt_ = 0; // where the token last read begins
    std::string word_;
    std::string problem_;
};

template <typename Value> const Value* firstOf(const KeyValues& keys, std::string_view key)
{
    for (const KeyValues::Entry& entry : keys.entries)
    {
        if (sameName(entry.key, key) && std::holds_alternative<Value>(entry.value))
        {
            return &std::get<Value>(entry.value);
        }
    }
    return nullptr;
}

} // namespace

const std::string* KeyValues::text(std::string_view key) const
{
    return firstOf<std::string>(*this, key);
}

const KeyValues* KeyValues::block(std::string_view key) const
{
    return firstOf<KeyValues>(*this, key);
}

std::variant<KeyValues, std::string> readKeyValues(std::string_view text)
{
    // A file saved by an editor may begin with UTF-8's byte-order mark, which Steam skips.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(byteOrderMark))
    {
        text.remove_prefix(byteOrderMark.size());
    }
    return Reader(text).file();
}

} // namespace ini
