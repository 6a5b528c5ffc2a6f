#pragma once

class AddProductController;
class ProductImageBox;

// How the image box of each form works with the controller.
namespace ProductImageBinding {

// The add form: the first picked image is shown; a click on the box picks more images,
// "Replace" makes one chosen picture the only image, the close pill removes every picked image.
void bindAdd(ProductImageBox* box, AddProductController* controller);

// The edit form: the new image, else the first stored one. A click on the box or "Replace"
// picks one picture that replaces the new image. Only a new image can be removed: removing a
// stored picture would not be sent to the server, so it is not offered.
void bindEdit(ProductImageBox* box, AddProductController* controller);

}  // namespace ProductImageBinding
