// Anchor of the platform library; the services live in their own files.
namespace vb::platform {
int platform_library_anchor = 0;
}
