/*
 * Prints marked lines when the environment asks for them; the variable is read once, at the first
 * call.
 */
#include "platform/TestLines.h"

#include "platform/Environment.h"

#include <iostream>

bool TestLines::wanted()
{
    static const bool asked = environmentValue("ZARNOVEL_TEST_LINES") == "1";
    return asked;
}

void TestLines::tell(const std::string& line)
{
    if (wanted()) std::cout << "test: " << line << std::endl;
}
