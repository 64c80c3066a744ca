// The shared test peers; this unit keeps the support library non-empty until the first peer lands.
namespace qxisupport { int placeholder() { return 0; } }
