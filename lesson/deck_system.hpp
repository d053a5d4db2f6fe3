// Dealing like cards: layout templates, object templates from the pools, answer positions and
// many choices inside the minigames come from shuffled lists, so that every element comes once
// per pass in random order. A deck is a list owned by the caller together with a position (the
// element dealt next); DeckSystem keeps no state. All draws use the shared random generator,
// which every round reseeds.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/object.hpp"
#include "engine/random.hpp"

namespace lesson {

class DeckSystem : public engine::Component {
public:
    // The same elements in random order: each element in turn is inserted at a random position
    // 0..length (both included) of the result built so far. The argument is not changed.
    template <class T>
    static std::vector<T> GetShuffleList(const std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& element : list) {
            int at = result.empty() ? 0 : engine::Random::Shared().Range(0, int(result.size()) + 1);
            result.insert(result.begin() + at, element);
        }
        return result;
    }

    // A random order of the positions 0..n-1 of the list.
    template <class T>
    static std::vector<int> GetShuffleIndexList(const std::vector<T>& list) {
        std::vector<int> pool;
        for (int i = 0; i < int(list.size()); ++i) pool.push_back(i);
        std::vector<int> result;
        while (!pool.empty()) {
            int p = engine::Random::Shared().Range(0, int(pool.size()));
            result.push_back(pool[p]);
            pool.erase(pool.begin() + p);
        }
        return result;
    }

    // Element i of the result is objList[indexList[i]]. Throws std::out_of_range for an index
    // that names no element.
    template <class T>
    static std::vector<T> GetShuffleListByIndexList(const std::vector<T>& objList, const std::vector<int>& indexList) {
        std::vector<T> result;
        result.reserve(indexList.size());
        for (int i : indexList) {
            if (i < 0 || i >= int(objList.size()))
                throw std::out_of_range("deck order names position " + std::to_string(i) + " of a list of " +
                                        std::to_string(objList.size()));
            result.push_back(objList[i]);
        }
        return result;
    }

    // Deals list[index]. After the last element listToUpdate becomes a freshly shuffled copy of
    // list and indexToUpdate 0; otherwise listToUpdate = list and indexToUpdate = index + 1.
    // Callers pass a deck's position and list twice, so the deck advances in place. Throws
    // std::out_of_range for an empty list or a position outside it.
    template <class T>
    static T GetNextElementInList(int index, int& indexToUpdate, const std::vector<T>& list,
                                  std::vector<T>& listToUpdate) {
        CheckPosition(index, list.size());
        T element = list[index];
        if (index + 1 == int(list.size())) {
            std::vector<T> reshuffled = GetShuffleList(list);
            listToUpdate = std::move(reshuffled);
            indexToUpdate = 0;
        } else {
            if (&listToUpdate != &list) listToUpdate = list;
            indexToUpdate = index + 1;
        }
        return element;
    }
    template <class T>
    static T GetNextElementInListWithShuffle(int index, int& indexToUpdate, const std::vector<T>& list,
                                             std::vector<T>& listToUpdate) {
        return GetNextElementInList(index, indexToUpdate, list, listToUpdate);
    }

    // The usual call: deals from the deck (list, position) in place.
    template <class T>
    static T Deal(std::vector<T>& deck, int& position) {
        return GetNextElementInList(position, position, deck, deck);
    }

    // Deals without reshuffling: after the last element the position returns to 0 and the
    // order stays. Paired decks use it so that element i of one keeps belonging with element
    // i of the other.
    template <class T>
    static T DealInOrder(const std::vector<T>& deck, int& position) {
        CheckPosition(position, deck.size());
        T element = deck[position];
        position = position + 1 == int(deck.size()) ? 0 : position + 1;
        return element;
    }

private:
    static void CheckPosition(int index, size_t size) {
        if (size == 0) throw std::out_of_range("deal from an empty deck");
        if (index < 0 || index >= int(size))
            throw std::out_of_range("deck position " + std::to_string(index) + " outside a deck of " +
                                    std::to_string(size));
    }
};

}  // namespace lesson
