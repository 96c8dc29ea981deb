// The exception classes of the class library. Every error carries its
// message; what went wrong is said in words, never as a bare code.
#pragma once

#include <stdexcept>
#include <string>

namespace vcl {

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

// A graphics object or a timer could not be created: too large, or a
// platform limit reached. Components fall back to simpler drawing on it.
class EOutOfResources : public Exception { using Exception::Exception; };
// Picture data that cannot be read: truncated, oversized or corrupt.
class EInvalidGraphic : public Exception { using Exception::Exception; };
// A stored form that cannot be read; the message names line and column.
class EReadError : public Exception { using Exception::Exception; };
// An operation that the object's state does not allow.
class EInvalidOperation : public Exception { using Exception::Exception; };
// A component name that is not an identifier or is not unique.
class EComponentError : public Exception { using Exception::Exception; };
// A setting or text that cannot be converted to the value asked for.
class EConvertError : public Exception { using Exception::Exception; };

}  // namespace vcl
