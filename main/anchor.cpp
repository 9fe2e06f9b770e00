// Anchor of the league program's library; its logic lives in the folders beside.
namespace vb {
int main_library_anchor = 0;
}
