#pragma once

#include "foundation/xml/XmlReadable.h"

// A request as the server reads it: the body that follows "Id". The kind is known from the
// number read before it, so the object carries no number of its own.
class GameMasterRequest : public XmlReadable {
};
