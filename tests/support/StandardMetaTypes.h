#pragma once

// The standard types the tests' data rows hold, declared once for every test.

#include <QMetaType>
#include <optional>
#include <string>
#include <vector>

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)
Q_DECLARE_METATYPE(std::optional<std::string>)
