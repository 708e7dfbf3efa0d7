#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/common/commandRun.h"
#include "tests/common/languageCases.h"

// What a run of one language case must give, natively or under Wine.
inline void expectLanguageCase(const LanguageCase& c, const CommandResult& result)
{
    const std::string shown = testing::PrintToString(c.arguments) +
                              testing::PrintToString(c.environment) + ": " + result.err;
    EXPECT_EQ(result.status, c.status) << shown;
    EXPECT_NE(result.err.find(c.errSays), std::string::npos) << shown;
    if (c.lang.empty())
    {
        return;
    }
    const nlohmann::json answer = nlohmann::json::parse(result.out, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << shown << result.out;
    EXPECT_EQ(answer.value("lang", ""), c.lang) << shown;
    EXPECT_EQ(answer.value("code", 0), 116) << shown; // the command ran as without the option
}
