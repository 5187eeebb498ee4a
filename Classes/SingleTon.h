// The one instance of T, made on the first getInstance() call (thread-safe
// first construction) and destroyed when the process exits.
//
//   class SceneManager : public SingleTon<SceneManager> { ... };
//   SceneManager::getInstance()->enterHomeScene();
#pragma once

template <typename T>
class SingleTon {
 public:
  static T* getInstance() {
    static T instance;
    return &instance;
  }
  virtual ~SingleTon() = default;

 protected:
  SingleTon() = default;

 private:
  SingleTon(const SingleTon&) = delete;
  SingleTon& operator=(const SingleTon&) = delete;
};
