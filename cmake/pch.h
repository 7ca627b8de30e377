// Headers that nearly every translation unit includes; compiled once.
// Only the Qt classes in wide use: the whole-module headers make a .gch so
// large that loading it costs more than most files take to compile.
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

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QObject>
#include <QPainter>
#include <QString>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
