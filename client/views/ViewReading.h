#pragma once

#include "client/views/ViewRequest.h"
#include "foundation/xml/XmlReader.h"

#include <exception>

namespace client {

// How a view handler takes its record from a document whose "Id" has been read.

// Reads the record when anything follows "Id"; a document that ends there leaves the record at
// its defaults, unless the record requires its body (then xml_read_error). Read failures pass on.
inline void readViewRecord(XmlReader& reader, ViewRequest& record)
{
    if (reader.hasNext() || record.isBodyRequired())
        reader.read(record);
}

// For the view that ends what a start view set up (a battle board, a phase's tools): reads the
// record before anything is closed, then runs restore(read) whether or not the read succeeded,
// read telling which. A broken end view therefore still undoes its start view; its read failure
// passes on once restore has run.
template <class Restore>
void readThenRestore(XmlReader& reader, ViewRequest& record, Restore&& restore)
{
    std::exception_ptr failure;
    try {
        readViewRecord(reader, record);
    } catch (...) {
        failure = std::current_exception();
    }
    restore(!failure);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace client
