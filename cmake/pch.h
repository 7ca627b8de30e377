// Headers that nearly every translation unit includes; compiled once.
#pragma once
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore>
#include <QtGui>
#include <QtWidgets>
