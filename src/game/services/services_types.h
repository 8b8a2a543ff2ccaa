#pragma once

namespace tipper {

class TypeRegistry;

/// Registers the services' component types: adverts, rewards, rating,
/// analytics and links.
void RegisterServicesTypes(TypeRegistry& types);

}  // namespace tipper
