#pragma once
#include <string>
#include <string_view>

namespace veka::nrbf {

/// A type name with the Version, Culture and PublicKeyToken parts of every assembly name removed,
/// so that names written by other runtime versions compare equal.
std::string NormalizeTypeName(std::string_view name);

/// The simple name of an assembly ("Assembly-CSharp" of "Assembly-CSharp, Version=0.0.0.0, …").
std::string_view AssemblySimpleName(std::string_view assembly);

}  // namespace veka::nrbf
