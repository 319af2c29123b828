#pragma once

#include <QString>

// What the pictures show, in words, for players who cannot see them: one or
// two short sentences each, true to the picture and to the story.
namespace descriptions {

// The place's picture, by the place's caption; empty for a caption that is
// no place.
QString ofPlace(const QString& place);

// The pictures that are not a place's, by their control's name: the fights,
// the two endings and the menu's title picture.
QString ofPicture(const QString& control);

} // namespace descriptions
