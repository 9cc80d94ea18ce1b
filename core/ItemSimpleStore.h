#pragma once
// TItemSimpleStore: the small item that carries a store between the stock windows,
// the product picker of the dictionaries and the windows of contracts and prices: a
// store of a list (or an operation type of the manual stock operation, whose id then
// sits in StoreId), a store with a product chosen in it, or a store linked to a
// contract (LinkId the link row, Deleted when the link is to be removed on saving).
#include <QString>

class TItemSimpleStore
{
public:
    int LinkId = 0;
    int StoreId = 0;
    int ProductId = 0;
    QString Name;        // the store's (or type's) name
    QString Description; // the product's name (or the type's description)
    bool Deleted = false;

    // Copies everything but Deleted, which the copy starts without: a copied contract
    // store is never one to remove.
    void Assign(const TItemSimpleStore &Other)
    {
        LinkId = Other.LinkId;
        StoreId = Other.StoreId;
        ProductId = Other.ProductId;
        Name = Other.Name;
        Description = Other.Description;
        Deleted = false;
    }
};
