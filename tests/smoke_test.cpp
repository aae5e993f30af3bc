/*
 * Checks that the application reports "Tessovar" as its title.
 */
#include "platform/Application.h"

#include <gtest/gtest.h>

TEST(Smoke, ApplicationTitle)
{
    EXPECT_EQ(Application::title(), QStringLiteral("Tessovar"));
}
